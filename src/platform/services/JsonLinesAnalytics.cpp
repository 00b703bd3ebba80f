/*
 * Turns each event into one JSON line and appends it to a file opened at the first event.
 * CustomEvent moves from unopened to open or failed, and failure is final for the object's
 * lifetime: later events return at once.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/services/JsonObject.h"

namespace zentrak {

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesAnalytics::Line(const std::string& time, const std::string& name,
                                     const AnalyticsParams& params) {
    JsonObject values;
    for (const auto& [key, value] : params) {
        // Integers stay JSON numbers; anything else must hold a string, or std::get throws.
        if (const int32_t* number = std::get_if<int32_t>(&value))
            values.Add(key, *number);
        else
            values.Add(key, std::get<std::string>(value));
    }
    return JsonObject().Add("time", time).Add("event", name).AddRaw("params", values.Text()).Text();
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    if (failed_) return;
    if (!file_) {
        // A FIFO in its place would block the game at its first event.
        std::string why;
        // O_APPEND keeps the events of earlier runs.
        const int fd = RegularFile::Open(path_, O_WRONLY | O_CREAT | O_APPEND, why);
        // On success the stream owns the descriptor and fclose releases both; only when fdopen
        // fails must it be closed by hand.
        file_ = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
        if (!file_) {
            if (fd >= 0) {
                // Read errno before close can change it.
                why = std::strerror(errno);
                ::close(fd);
            }
            failed_ = true;
            Log::Write("Analytics log " + path_ + " cannot be opened (" + why + "); events are dropped");
            return;
        }
    }
    const std::string line =
        Line(clock_ ? clock_->Now().ToText() : SystemClock().Now().ToText(), name, params) + "\n";
    // One write and a flush per event, so a killed process leaves only whole lines behind.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // The stream stays open here and is closed by the destructor.
        failed_ = true;
        Log::Write("Analytics log " + path_ + " cannot be written (" + std::strerror(errno) +
                   "); events are dropped");
    }
}

}  // namespace zentrak
