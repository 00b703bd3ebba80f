#pragma once
// JsonLinesAnalytics: the desktop's analytics service. Each event is appended to a file in the
// data folder as one JSON line: {"time":"...","event":"gameStart","params":{"playTime":1,...}}.
// A file that cannot be opened or written costs the events (one log line), never the game.

#include <cstdio>
#include <string>

#include "platform/base/OutwardServices.h"

namespace zentrak {

class JsonLinesAnalytics final : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file is opened (created) at the first event.
    // `clock` stamps the lines (none: the system clock).
    explicit JsonLinesAnalytics(std::string path, const IClock* clock = nullptr)
        : path_(std::move(path)), clock_(clock) {}
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void CustomEvent(const std::string& name, const AnalyticsParams& params) override;

    // The line written for one event, without its line end.
    static std::string Line(const std::string& time, const std::string& name, const AnalyticsParams& params);

private:
    std::string path_;
    const IClock* clock_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace zentrak
