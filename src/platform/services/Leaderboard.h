#pragma once
// ILeaderboard: the leaderboard service (sign-in state, scores by leaderboard id, its own screen).
//
// The player-connected notification keeps (target, operation) handlers like the hub's events:
// the same handler may wait more than once, an unsubscribe removes its last occurrence, and a
// notification calls the list as it was when the notification began.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zentrak {

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    virtual bool IsConnected() const = 0;
    // Asks the service to sign the player in; success is announced by the player-connected
    // notification, failure is silent.
    virtual void Connect() = 0;
    // Submits a score to the leaderboard `id`; ignored while not connected.
    virtual void SubmitScore(std::string_view id, int64_t score) = 0;
    // Opens the service's screen of the leaderboard `id`; ignored while not connected.
    virtual void ShowLeaderboard(std::string_view id) = 0;

    template <auto Method, class T>
    void SubscribePlayerConnected(T* target) {
        connected_.push_back(MakeHandler<Method>(target));
    }
    template <auto Method, class T>
    void UnsubscribePlayerConnected(T* target) {
        const Handler h = MakeHandler<Method>(target);
        for (auto it = connected_.rbegin(); it != connected_.rend(); ++it) {
            if (*it == h) {
                connected_.erase(std::next(it).base());
                return;
            }
        }
    }
    size_t PlayerConnectedCount() const { return connected_.size(); }

protected:
    // Calls every waiting handler once; changes made by the handlers apply to later notifications.
    void NotifyPlayerConnected() {
        const std::vector<Handler> snapshot = connected_;
        for (const Handler& h : snapshot) h.invoke(h.target);
    }

private:
    struct Handler {
        void* target;
        void (*invoke)(void*);
        friend bool operator==(const Handler&, const Handler&) = default;
    };
    template <auto Method, class T>
    static Handler MakeHandler(T* target) {
        return Handler{static_cast<void*>(target), [](void* t) { (static_cast<T*>(t)->*Method)(); }};
    }

    std::vector<Handler> connected_;
};

}  // namespace zentrak
