#include "platform/base/Log.h"

#include <algorithm>
#include <utility>

namespace zentrak {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::vector<std::string> lines;
    bool capture = false;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    if (s.capture) s.lines.emplace_back(line);
    for (auto& [id, sink] : s.sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetCapture(bool on) {
    State().capture = on;
}

const std::vector<std::string>& Log::Lines() {
    return State().lines;
}

bool Log::Contains(std::string_view line) {
    const auto& lines = State().lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Log::Reset() {
    LogState& s = State();
    s.sinks.clear();
    s.lines.clear();
    s.capture = false;
}

}  // namespace zentrak
