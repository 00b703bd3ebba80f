#pragma once
// In-memory outward services for tests and the headless runner: they record what the game sent.

#include <string>
#include <vector>

#include "platform/base/OutwardServices.h"

namespace zentrak {

class RecordingAnalytics final : public IAnalytics {
public:
    struct Entry {
        std::string name;
        AnalyticsParams params;
    };
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override {
        events.push_back({name, params});
    }
    std::vector<Entry> events;
};

// Pending notifications held in memory; "now" comes from `clock` (none: the system clock).
class MemoryNotifications final : public INotifications {
public:
    explicit MemoryNotifications(const IClock* clock = nullptr) : clock_(clock) {}
    void CancelAll() override { pending_.clear(); }
    void Schedule(const std::string& title, const std::string& message, int64_t delaySeconds) override;
    std::vector<PendingNotification> Pending() const override { return pending_; }

private:
    std::vector<PendingNotification> pending_;
    const IClock* clock_;
};

// App control without a device: platform and language are settings; quit is recorded.
class HeadlessAppControl final : public IAppControl {
public:
    RuntimePlatform Platform() const override { return platform; }
    std::string SystemLanguage() const override { return language; }
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }
    void SetImmersiveMode(bool on) override { immersive = on && platform == RuntimePlatform::Android; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }

    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string language = "English";
    bool quitRequested = false;
    bool immersive = false;
    std::vector<std::string> openedUrls;
};

}  // namespace zentrak
