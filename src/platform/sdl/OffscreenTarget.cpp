#include "platform/sdl/OffscreenTarget.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"

namespace zentrak {
namespace {

// SDL_image does not look at what its writes return, so a full disk would pass unnoticed: the PNG
// is made in memory and written to the file in one checked step.
struct MemoryWriter {
    std::vector<unsigned char>* bytes;
    size_t at;
};

MemoryWriter& WriterOf(SDL_RWops* rw) {
    return *static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
}

SDL_RWops* OpenMemoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = new MemoryWriter{&bytes, 0};
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(WriterOf(self).bytes->size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        MemoryWriter& w = WriterOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(w.at)
                                                    : static_cast<Sint64>(w.bytes->size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        w.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(w.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        MemoryWriter& w = WriterOf(self);
        const size_t n = size * count;
        if (w.at + n > w.bytes->size()) w.bytes->resize(w.at + n);
        std::memcpy(w.bytes->data() + w.at, data, n);
        w.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        delete &WriterOf(self);
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// The bytes as the whole file; why not, empty when written.
std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) return std::strerror(errno);
    std::string why;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        why = std::strerror(errno);
    if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Write(std::string("Offscreen renderer failed: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::string& path, std::string* error) const {
    std::string why;
    if (!surface_) {
        why = "nothing was drawn";
    } else {
        std::vector<unsigned char> png;
        if (IMG_SavePNG_RW(surface_, OpenMemoryWriter(png), 1) != 0) why = IMG_GetError();
        if (why.empty()) why = WriteFile(path, png);
    }
    if (why.empty()) return true;
    Log::Write("Screenshot failed: " + path + ": " + why);
    if (error) *error = why;
    return false;
}

}  // namespace zentrak
