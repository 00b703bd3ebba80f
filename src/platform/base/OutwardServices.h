#pragma once
// Outward services the game reports to: analytics, local notifications and app control.
// Their results are never read back by the game.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/DateTime.h"

namespace zentrak {

// One analytics parameter value: a 32-bit integer or a text.
using AnalyticsValue = std::variant<int32_t, std::string>;
// Parameters in the order the game adds them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

struct PendingNotification {
    std::string title;
    std::string message;
    DateTime fireAt;
};

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void CancelAll() = 0;
    // Schedules one notification delaySeconds from now.
    virtual void Schedule(const std::string& title, const std::string& message, int64_t delaySeconds) = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
};

enum class RuntimePlatform { Android, IPhone, Desktop };

class IAppControl {
public:
    virtual ~IAppControl() = default;
    virtual RuntimePlatform Platform() const = 0;
    // The system language as an English name ("English", "German", "ChineseSimplified"...).
    virtual std::string SystemLanguage() const = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Immersive full screen; only Android has it, elsewhere it does nothing.
    virtual void SetImmersiveMode(bool on) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace zentrak
