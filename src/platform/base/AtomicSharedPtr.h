#pragma once
// AtomicSharedPtr: std::atomic<std::shared_ptr<T>> where the standard library has it. The
// browser build's library (libc++ 13) does not; a page without threads needs no atomicity, so
// there a plain pointer with the same operations stands in.

#include <memory>
#include <utility>

#if defined(__cpp_lib_atomic_shared_ptr) || !defined(__EMSCRIPTEN__)
#include <atomic>
#endif

namespace zentrak {

#if defined(__cpp_lib_atomic_shared_ptr) || !defined(__EMSCRIPTEN__)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#elif defined(__EMSCRIPTEN_PTHREADS__)
#error "a threaded browser build needs an atomic shared_ptr"
#else
template <class T>
class AtomicSharedPtr {
public:
    std::shared_ptr<T> load() const { return value_; }
    void store(std::shared_ptr<T> value) { value_ = std::move(value); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        if (value_ != expected) {
            expected = value_;
            return false;
        }
        value_ = std::move(desired);
        return true;
    }

private:
    std::shared_ptr<T> value_;
};
#endif

}  // namespace zentrak
