/*
 * Keeps a list of notifications with absolute due times in memory and mirrors it to one JSON file.
 * The constructor loads the file through Deserialize; CancelAll and Schedule change the list, then
 * call Save, which serializes it whole and hands the text to the atomic writer. The list in memory
 * leads, so a failed write does not undo a change. Serialize and Deserialize must agree on the
 * keys, or saved lists no longer load.
 */
#include "platform/services/FileNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/JsonObject.h"
#include "platform/services/JsonValue.h"

namespace zentrak {
namespace {

// Writes text to path durably: a temporary file, synced, then renamed over the old one, so that
// a crash leaves either the old list or the new one. An errno text on failure, empty on success.
std::string WriteFileAtomically(const std::string& path, const std::string& text) {
    // The temporary file sits beside the target, since a rename replaces a file in one step only
    // within one file system.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part: of 500 bytes with 300 accepted, done becomes 300 and the
        // next call offers the other 200.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The error text is taken before the clean-up, whose own calls may change errno.
            const std::string error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return error;
        }
        done += static_cast<size_t>(n);
    }
    // The rename waits for both results, so an error reported only here still leaves the old file
    // in place.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string error = std::strerror(errno);
        ::unlink(temp.c_str());
        return error;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string error = std::strerror(errno);
        ::unlink(temp.c_str());
        return error;
    }
    return {};
}

}  // namespace

FileNotifications::FileNotifications(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (auto list = Deserialize(text.str())) {
        pending_ = std::move(*list);
    } else {
        Log::Write("Notifications file " + path_ + " is damaged; starting with none pending");
    }
}

void FileNotifications::CancelAll() {
    pending_.clear();
    Save();
}

void FileNotifications::Schedule(const std::string& title, const std::string& message, int64_t delaySeconds) {
    const IClock* clock = Services::Find<IClock>();
    // The due time is stored, not the delay, so it still holds after a restart: 60 seconds at
    // 12:00:00 gives 12:01:00.
    const DateTime now = clock ? clock->Now() : SystemClock().Now();
    pending_.push_back({title, message, now.AddSeconds(delaySeconds)});
    Save();
}

void FileNotifications::Save() {
    const std::string error = WriteFileAtomically(path_, Serialize(pending_));
    if (error.empty() || saveFailed_) return;
    saveFailed_ = true;  // one line, not one per change
    Log::Write("Notifications file " + path_ + " cannot be written (" + error +
               "); the pending list is kept in memory");
}

std::string FileNotifications::Serialize(const std::vector<PendingNotification>& pending) {
    std::string items = "[";
    for (const PendingNotification& n : pending) {
        if (items.size() > 1) items += ',';
        items += JsonObject()
                     .Add("title", n.title)
                     .Add("message", n.message)
                     .Add("fireAt", n.fireAt.ToText())
                     .Text();
    }
    items += ']';
    return JsonObject().AddRaw("pending", items).Text() + "\n";
}

std::optional<std::vector<PendingNotification>> FileNotifications::Deserialize(std::string_view text) {
    const std::optional<JsonValue> doc = JsonValue::Parse(text);
    const JsonValue* list = doc ? doc->Find("pending") : nullptr;
    // An empty array is a valid list with none pending; nullopt means the text is not such a list.
    if (!list || list->GetKind() != JsonValue::Kind::Array) return std::nullopt;
    std::vector<PendingNotification> pending;
    for (const JsonValue& item : list->Items()) {
        const JsonValue* title = item.Find("title");
        const JsonValue* message = item.Find("message");
        const JsonValue* fireAt = item.Find("fireAt");
        // One bad entry rejects the whole list, so a damaged file is never loaded in part.
        if (!title || !message || !fireAt || !title->IsString() || !message->IsString() ||
            !fireAt->IsString())
            return std::nullopt;
        const std::optional<DateTime> at = DateTime::Parse(fireAt->Text());
        if (!at) return std::nullopt;
        pending.push_back({title->Text(), message->Text(), *at});
    }
    return pending;
}

}  // namespace zentrak
