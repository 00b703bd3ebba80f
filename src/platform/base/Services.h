#pragma once
// Services: the process-wide registry through which game code reaches the platform
// (clock, random source, preference store, outward services, tweens, touch, audio...).
//
// Each interface type has one slot holding a non-owning pointer; the front-end (window, headless
// runner or test fixture) fills the slots at start-up and Reset empties them all. Game code asks
// with Services::Get<T>() and must cope with an empty slot only where its behaviour says so.

#include <cassert>
#include <cstddef>
#include <vector>

namespace zentrak {

class Services {
public:
    template <class T>
    static void Set(T* service) {
        Slot<T>() = service;
        Register(&Slot<T>());
    }
    // The registered service; asserts in debug builds when none is set.
    template <class T>
    static T& Get() {
        assert(Slot<T>() != nullptr && "service not registered");
        return *Slot<T>();
    }
    // The registered service or nullptr.
    template <class T>
    static T* Find() {
        return Slot<T>();
    }
    // Empties every slot (front-end shutdown and the test fixture).
    static void Reset();

private:
    template <class T>
    static T*& Slot() {
        static T* slot = nullptr;
        return slot;
    }
    static void Register(void* slot);
};

}  // namespace zentrak
