#pragma once
// LauncherOptions: the command line of zentrak, read from a table of options so that each
// front-end adds its own with one entry (see Definitions()).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bots/PieceChecker.h"
#include "platform/base/DateTime.h"
#include "platform/services/RewardedVideoSimulator.h"

namespace zentrak {

struct LauncherOptions {
    bool help = false;
    bool headless = false;
    bool showNotifications = false;
    bool memory = false;                 // no data folder at all
    std::optional<std::string> dataDir;  // --data; unset: environment, then the per-user folder
    // --assets; unset: environment, then beside the executable. The launcher sets the folder found.
    std::optional<std::string> assetsDir;
    uint32_t seed = 1;
    std::optional<DateTime> now;  // unset: the local time at start
    int64_t frames = 600;
    std::string scriptPath;
    std::string tracePath = "-";          // "-": standard output
    std::optional<std::string> language;  // unset: the system's
    RewardedVideoMode ads = RewardedVideoMode::Ready;
    bool autopilot = false;  // the bot plays every run from its first Ready
    bool traceBall = false;  // a trace line with the ball's place and state every frame
    // Window and demo front-ends.
    std::string demoDir;      // --demo: play headless with the autopilot, write screenshots here
    double seconds = 0;       // --seconds: close the window after this long (0: when closed)
    bool autoplay = false;    // --autoplay: the autopilot plays in the window
    bool firstFrame = false;  // --first-frame: close right after the first frame is shown
    bool showFps = false;     // --fps: the frame-rate label in a corner
    std::string server;       // --server: zentrak-server's address; unset: $ZENTRAK_SERVER
    // Replays.
    std::string recordDir;   // --record: each run's replay is written here too (headless)
    std::string replayFile;  // --replay: re-play this replay (headless) or show it (window)
    bool verify = false;     // --verify: with --replay, the exit status says if it re-plays the same

    // One option: "--name" alone, or "--name VALUE" / "--name=VALUE" when arg is set.
    struct OptionDef {
        const char* name;
        const char* arg;  // placeholder in the help text; nullptr for a flag
        const char* help;
        // Applies the value ("" for a flag); returns an error text, empty when fine.
        std::function<std::string(LauncherOptions&, const std::string& value)> apply;
    };
    static const std::vector<OptionDef>& Definitions();

    // Reads argv[1..]; on failure error holds one line that names the bad option.
    static std::optional<LauncherOptions> Parse(int argc, char** argv, std::string& error);
    // The text of --help.
    static std::string Usage();

    // zentrak --check-pieces [DIR] [--tries N] [--reaction-ms MS] [--finger-speed UNITS_PER_S]
    // [--aim-error UNITS]: argv[1] is --check-pieces; on failure error holds one line.
    struct CheckPieces {
        std::optional<std::string> dir;  // unset: the shipped pieces
        PieceChecker::Options options;
    };
    static std::optional<CheckPieces> ParseCheckPieces(int argc, char** argv, std::string& error);
};

}  // namespace zentrak
