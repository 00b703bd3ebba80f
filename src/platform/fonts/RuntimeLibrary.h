#pragma once
// RuntimeLibrary: a shared library the program does not link, opened when it is first needed and
// kept for the life of the process, and the functions looked up in it.

#include <SDL.h>

#include <string>

namespace zentrak {

class RuntimeLibrary {
public:
    // Opens the library by its file name (the loader's search path applies).
    explicit RuntimeLibrary(const char* file) : file_(file), handle_(SDL_LoadObject(file)) {
        if (!handle_) error_ = SDL_GetError();
    }
    // Kept: what it lends may outlive any owner (fonts closed at exit, fontconfig's caches).
    ~RuntimeLibrary() = default;
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Sets `function` to the library's function of that name; false (and why in Error()) when the
    // library did not open or lacks it.
    template <class Function>
    bool Find(Function& function, const char* name) {
        void* found = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
        function = reinterpret_cast<Function>(found);
        if (!found && error_.empty()) error_ = file_ + " has no " + name;
        return found != nullptr;
    }
    // Why the library or one of its functions is missing; empty when all were found.
    const std::string& Error() const { return error_; }

private:
    std::string file_;
    void* handle_;
    std::string error_;
};

}  // namespace zentrak
