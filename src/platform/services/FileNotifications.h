#pragma once
// FileNotifications: the desktop's local notifications. The pending list is kept in a JSON file in
// the data folder, rewritten whole (to a temporary file, then renamed over) at every change, so
// that it survives the game and the runner can show it (zentrak --show-notifications).
// A desktop has no notification centre: nothing is shown when one falls due.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/OutwardServices.h"

namespace zentrak {

class FileNotifications final : public INotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    // A list the game writes holds a few notifications of a few hundred bytes each.
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;

    // Reads the pending list from path; a missing file means none, a damaged one (or no regular
    // file, or one above MAX_FILE_BYTES) is logged and replaced at the next change.
    // `clock` tells "now" when scheduling (none: the system clock).
    explicit FileNotifications(std::string path, const IClock* clock = nullptr);

    void CancelAll() override;
    void Schedule(const std::string& title, const std::string& message, int64_t delaySeconds) override;
    std::vector<PendingNotification> Pending() const override { return pending_; }

    // The file's text for a pending list, and the list read back from such a text (nothing when
    // the text is not one).
    static std::string Serialize(const std::vector<PendingNotification>& pending);
    static std::optional<std::vector<PendingNotification>> Deserialize(std::string_view text);

private:
    void Save();

    std::string path_;
    const IClock* clock_;
    std::vector<PendingNotification> pending_;
    bool saveFailed_ = false;
};

}  // namespace zentrak
