/*
 * Keeps one process-wide state and passes each line, under its lock, to the capture list and then
 * to the sinks in the order they were added.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace zentrak {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::vector<std::string> lines;
    bool capture = false;
    int nextId = 1;
    std::recursive_mutex lock;  // taken by every change and every line (a sink may log)
};

LogState& State() {
    // Built on first use, so even static initialisers in other files can log.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    const std::lock_guard held(s.lock);
    if (s.capture) s.lines.emplace_back(line);
    // A sink may write lines but must not add or remove sinks or call Reset: the lock lets its own
    // thread in, and the vector would change under this loop.
    for (auto& [id, sink] : s.sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    const std::lock_guard held(s.lock);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    const std::lock_guard held(s.lock);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetCapture(bool on) {
    LogState& s = State();
    const std::lock_guard held(s.lock);
    s.capture = on;
}

const std::vector<std::string>& Log::Lines() {
    return State().lines;
}

bool Log::Contains(std::string_view line) {
    const auto& lines = State().lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// nextId carries on, so an id from before the reset cannot remove a sink added later.
void Log::Reset() {
    LogState& s = State();
    const std::lock_guard held(s.lock);
    s.sinks.clear();
    s.lines.clear();
    s.capture = false;
}

}  // namespace zentrak
