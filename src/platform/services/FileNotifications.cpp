/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. The constructor loads
 * the file once; after that memory leads, and each change edits the list and rewrites the whole
 * file through Save. Serialize and Deserialize are the two halves of the format and must change
 * together, since a text that does not fit is rejected as a whole.
 */
#include "platform/services/FileNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/services/JsonObject.h"
#include "platform/services/JsonValue.h"

namespace zentrak {
namespace {

// Writes text to path durably: a temporary file, synced, then renamed over the old one, so that
// a crash leaves either the old list or the new one. An errno text on failure, empty on success.
std::string WriteFileAtomically(const std::string& path, const std::string& text) {
    // The temporary file sits in the same folder because rename cannot cross file systems. O_TRUNC
    // discards leftovers of an interrupted write.
    const std::string temp = path + ".tmp";
    std::string why;
    if (!RegularFile::Write(temp, O_WRONLY | O_CREAT | O_TRUNC, text, true, why)) {
        ::unlink(temp.c_str());
        return why;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The error text is taken before unlink, which may overwrite errno.
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return why;
    }
    return {};
}

}  // namespace

FileNotifications::FileNotifications(std::string path, const IClock* clock)
    : path_(std::move(path)), clock_(clock) {
    const RegularFileText file = RegularFile::Read(path_, MAX_FILE_BYTES);
    // A missing file is the normal first start, so it is not logged.
    if (file.status == RegularFileText::Status::Missing) return;
    if (!file.Ok()) {
        Log::Write("Notifications file " + path_ + " cannot be read (" + file.why +
                   "); starting with none pending");
    } else if (auto list = Deserialize(file.text)) {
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
    const DateTime now = clock_ ? clock_->Now() : SystemClock().Now();
    // The due time is stored as an absolute moment, so a restart does not shift it: 3600 seconds
    // scheduled at 10:00 falls due at 11:00. Equal notifications are not merged.
    pending_.push_back({title, message, now.AddSeconds(delaySeconds)});
    Save();
}

void FileNotifications::Save() {
    const std::string error = WriteFileAtomically(path_, Serialize(pending_));
    // saveFailed_ is never reset, so later failures stay silent, but every change still tries to
    // write.
    if (error.empty() || saveFailed_) return;
    saveFailed_ = true;  // one line, not one per change
    Log::Write("Notifications file " + path_ + " cannot be written (" + error +
               "); the pending list is kept in memory");
}

std::string FileNotifications::Serialize(const std::vector<PendingNotification>& pending) {
    std::string items = "[";
    for (const PendingNotification& n : pending) {
        // The opening bracket alone has size 1, so the comma goes before every item but the first.
        if (items.size() > 1) items += ',';
        items += JsonObject()
                     .Add("title", n.title)
                     .Add("message", n.message)
                     .Add("fireAt", n.fireAt.ToText())
                     .Text();
    }
    items += ']';
    // AddRaw, because Add would quote the array as a string. An empty list still writes an empty
    // array, which reads back as none pending.
    return JsonObject().AddRaw("pending", items).Text() + "\n";
}

std::optional<std::vector<PendingNotification>> FileNotifications::Deserialize(std::string_view text) {
    const std::optional<JsonValue> doc = JsonValue::Parse(text);
    const JsonValue* list = doc ? doc->Find("pending") : nullptr;
    if (!list || list->GetKind() != JsonValue::Kind::Array) return std::nullopt;
    std::vector<PendingNotification> pending;
    for (const JsonValue& item : list->Items()) {
        const JsonValue* title = item.Find("title");
        const JsonValue* message = item.Find("message");
        const JsonValue* fireAt = item.Find("fireAt");
        // One bad item rejects the whole list rather than loading part of it.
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
