#pragma once
// TouchEvent: an ordered list of (listener, member operation) handlers for one kind of touch
// report. A component subscribes with Component::Subscribe in Awake. Handlers added or removed while the
// event is being raised take effect from the next raise. Raising allocates nothing.

#include <algorithm>
#include <vector>

namespace zentrak {

template <class Arg>
class TouchEvent {
public:
    template <auto Method, class T>
    void Subscribe(T* target) {
        handlers_.push_back({target, &Invoke<Method, T>});
    }

    // Removes every subscription of target's Method.
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        for (Handler& h : handlers_)
            if (h.target == target && h.invoke == &Invoke<Method, T>) h.target = nullptr;
        Compact();
    }

    void Raise(Arg arg) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i)
            if (void* t = handlers_[i].target) handlers_[i].invoke(t, arg);
        --raising_;
        Compact();
    }

    size_t Count() const {
        return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                 [](const Handler& h) { return h.target != nullptr; }));
    }
    void Clear() { handlers_.clear(); }

private:
    template <auto Method, class T>
    static void Invoke(void* t, Arg a) {
        (static_cast<T*>(t)->*Method)(a);
    }
    struct Handler {
        void* target;
        void (*invoke)(void*, Arg);
    };
    void Compact() {
        if (raising_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.target == nullptr; });
    }

    std::vector<Handler> handlers_;
    int raising_ = 0;
};

}  // namespace zentrak
