#pragma once
// Services: one world's registry through which its code reaches the platform (clock, random
// source, preference store, outward services, tweens, touch, audio...).
//
// Each scene owns one (Scene::Registry); components ask with Get<T>() / Find<T>() on their base,
// other objects through the scene or the registry handed to them. Each interface type has one
// slot holding a non-owning pointer; whoever builds the world (window, headless runner, test
// fixture) fills the slots, and they go with the scene. Code must cope with an empty slot only
// where its behaviour says so.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <vector>

namespace zentrak {

class Services {
public:
    template <class T>
    void Set(T* service) {
        const size_t id = Id<T>();
        if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
        slots_[id] = service;
    }
    // The registered service; asserts in debug builds when none is set.
    template <class T>
    T& Get() const {
        T* service = Find<T>();
        assert(service != nullptr && "service not registered");
        return *service;
    }
    // The registered service or nullptr.
    template <class T>
    T* Find() const {
        const size_t id = Id<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

private:
    // A number per interface type, the same in every registry of the process (given once, on
    // first use, and never changed: the only process-wide part).
    template <class T>
    static size_t Id() {
        static const size_t id = NextId();
        return id;
    }
    static size_t NextId();

    std::vector<void*> slots_;
};

}  // namespace zentrak
