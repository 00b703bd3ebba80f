#pragma once
// Diagnostic log: plain text lines without levels.
// Lines go to every installed sink (stderr in the window, the trace in the runner) and, while
// capture is on, into a list that tests read. One log for the process: worlds on other threads
// write to it too, one whole line at a time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrak {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line. Never throws; a line written with no sink and no capture is dropped.
    static void Write(std::string_view line);

    // Installs a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Capture of written lines, for tests. Off by default so that a long session keeps no history.
    static void SetCapture(bool on);
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view line);

    // Drops sinks and captured lines (test fixture only).
    static void Reset();
};

}  // namespace zentrak
