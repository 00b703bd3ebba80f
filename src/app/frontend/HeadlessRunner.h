#pragma once
// HeadlessRunner: runs the game without a window or sound (zentrak --headless) and writes a trace:
// one JSON object a line, for every hub event raised and every log line, tagged with the frame
// it happened in (0 before the first frame):
//     {"frame":1,"event":"OnGameHome","payload":""}
//     {"frame":75,"log":"Ad Not Ready"}
//     {"frame":120,"openUrl":"https://..."}   (links are not opened headless)
//     {"frame":300,"quit":true}
// The clock is a manual one that moves 1/60 s a frame, so the same seed, start time, data folder
// and script give the same trace, byte for byte.

#include <cstdio>
#include <memory>
#include <string>

#include "app/frontend/LauncherOptions.h"
#include "app/script/ScriptContext.h"

namespace zentrak {

class GameWorld;
class WorldSwap;
struct Replay;

class HeadlessRunner final : public ScriptContext {
public:
    // dataDir: the resolved data folder; empty keeps everything in memory.
    HeadlessRunner(LauncherOptions options, std::string dataDir);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the script, then frames up to the frame total; the process exit status.
    int Run();

    // Registers every script verb: the built-in ones, then each part's own (one call per part).
    static void RegisterVerbs();

    GameWorld& World() override;
    void RunFrames(int64_t n) override;
    int64_t Frame() const override { return frame_; }
    void FileNotWritten() override { fileNotWritten_ = true; }

    // The longest script read, so that /dev/zero or a stray huge file cannot use up the memory.
    static constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;

private:
    void OnRaise(const char* event, const char* payload);
    void Emit(const std::string& line);
    // --record: the run's replay into the folder, as run-NNNN.ztr (the next free number).
    void WriteReplay(const Replay& replay);

    LauncherOptions options_;
    std::string dataDir_;
    std::unique_ptr<WorldSwap> worlds_;  // the game's world, or a replay shown
    std::FILE* trace_ = nullptr;
    std::string traceError_;  // why the trace first failed to be written
    int64_t frame_ = 0;
    bool quit_ = false;
    size_t urlsSeen_ = 0;
    int logSink_ = 0;
    bool fileNotWritten_ = false;
    int replaysWritten_ = 0;
};

}  // namespace zentrak
