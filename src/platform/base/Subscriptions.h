#pragma once
// Subscriptions: the handlers one listener added to events, each named once.
//
// Add subscribes at once and remembers how to take that handler out again; RemoveAll (and the
// destructor) take every one out, last added first. Any event with Subscribe<Method>(target) and
// Unsubscribe<Method>(target) works (the hub's events, touch reports). A copy starts empty: the
// handlers belong to the object that added them, not to its clone.

#include <vector>

namespace zentrak {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { RemoveAll(); }

    // Subscribes target's Method to event; the event must outlive this set or its RemoveAll.
    template <auto Method, class E, class T>
    void Add(E& event, T* target) {
        event.template Subscribe<Method>(target);
        entries_.push_back({&event, target, [](void* e, void* t) {
                                static_cast<E*>(e)->template Unsubscribe<Method>(static_cast<T*>(t));
                            }});
    }

    void RemoveAll() {
        while (!entries_.empty()) {
            const Entry e = entries_.back();
            entries_.pop_back();
            e.remove(e.event, e.target);
        }
    }

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        void* event;
        void* target;
        void (*remove)(void*, void*);
    };
    std::vector<Entry> entries_;
};

}  // namespace zentrak
