#pragma once
// Event: one hub event's ordered list of handlers.
//
// A handler is a (target object, member operation) pair; the same handler may be subscribed more
// than once. The list is copy-on-change: a change builds a new list and publishes it with a
// compare-and-swap; a raise reads the list once and invokes exactly that list, so handlers that
// subscribe or unsubscribe during a raise (themselves included) change only later raises. A raise
// allocates nothing.

#include <memory>
#include <vector>

#include "platform/base/AtomicSharedPtr.h"

namespace zentrak {

template <class... Args>
class Event {
public:
    struct Handler {
        void* target;
        void (*invoke)(void*, Args...);
        friend bool operator==(const Handler&, const Handler&) = default;
    };
    using List = std::vector<Handler>;

    // Appends target's Method to the list, as in Subscribe<&Panel::OnGameHome>(this).
    template <auto Method, class T>
    void Subscribe(T* target) {
        Change([&](List& list) { list.push_back(MakeHandler<Method>(target)); });
    }

    // Removes the last occurrence of target's Method; nothing when it is not in the list.
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        const Handler h = MakeHandler<Method>(target);
        Change([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == h) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // Calls every handler of the list as it is now, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = list_.load();
        if (!list) return;
        for (const Handler& h : *list) h.invoke(h.target, args...);
    }

    size_t Count() const {
        const auto list = list_.load();
        return list ? list->size() : 0;
    }

    // Empties the list (test fixture only: game code never clears the hub).
    void Clear() { list_.store(nullptr); }

private:
    template <auto Method, class T>
    static Handler MakeHandler(T* target) {
        return Handler{static_cast<void*>(target),
                       [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); }};
    }

    template <class F>
    void Change(F&& edit) {
        std::shared_ptr<const List> expected = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(expected ? *expected : List{});
            edit(*next);
            if (list_.compare_exchange_weak(expected, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    AtomicSharedPtr<const List> list_;
};

}  // namespace zentrak
