#pragma once
// UiEvent: the listener list of a widget (a button's click, a toggle's change).
//
// Listeners run in the order added. A listener may add or remove listeners; removal during a call
// takes effect after it, additions are not called by the running invocation.

#include <functional>
#include <utility>
#include <vector>

namespace zentrak {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        listeners_.clear();
        ++generation_;
    }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        const size_t count = listeners_.size();
        const unsigned generation = generation_;
        for (size_t i = 0; i < count && generation == generation_ && i < listeners_.size(); ++i) {
            Listener copy = listeners_[i];  // the listener may clear the list while it runs
            copy(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
    unsigned generation_ = 0;
};

}  // namespace zentrak
