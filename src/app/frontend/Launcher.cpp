/*
 * Decides from the command line which one thing the process does, and returns its exit status. The
 * tools that must be named first read argv themselves and return before the general options are
 * parsed. After parsing come the modes in a fixed order: help, pending notifications, a replay
 * re-played without a window, the demo, the window, and last the headless runner. Folders are
 * resolved along the way, each only once a mode needs it. The headless paths also serve as the
 * fallback when the window finds no display.
 */
#include "app/frontend/Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/bots/BotRuns.h"
#include "app/bots/PieceChecker.h"
#include "app/demo/Demo.h"
#include "app/frontend/AppIcon.h"
#include "app/frontend/HeadlessRunner.h"
#include "app/frontend/LauncherOptions.h"
#include "app/frontend/WindowFrontEnd.h"
#include "app/script/PlayfieldScriptVerbs.h"
#include "app/script/ScriptArgs.h"
#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlAppControl.h"
#include "platform/sdl/SdlAssetsFolder.h"
#include "platform/sdl/SdlDataFolder.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/JsonObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "playfield/Player.h"
#include "replay/ReplayCommand.h"

namespace zentrak {
namespace {

// The verbs must be registered before this is called, or the list comes out empty.
std::string VerbList() {
    std::string text;
    for (const auto& [name, verb] : ScriptVerbs::All()) text += "  " + verb.usage + "\n";
    return text;
}

// Prints one JSON line per pending notification. The data folder is empty with --memory, and then
// there is nothing to read, so it is refused with status 2.
int ShowNotifications(const std::string& dataDir) {
    if (dataDir.empty()) {
        std::fprintf(stderr, "zentrak: --show-notifications needs a data folder\n");
        return 2;
    }
    // Added before the notifications are opened, so that anything logged while reading them goes
    // to stderr and standard output carries nothing but JSON. The length is passed along because a
    // string_view need not end in a zero.
    const int sink = Log::AddSink([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    const FileNotifications notifications(dataDir + "/" + FileNotifications::kFileName);
    for (const PendingNotification& n : notifications.Pending()) {
        const std::string line = JsonObject()
                                     .Add("title", n.title)
                                     .Add("message", n.message)
                                     .Add("fireAt", n.fireAt.ToText())
                                     .Text();
        std::printf("%s\n", line.c_str());
    }
    Log::RemoveSink(sink);
    return 0;
}

// The assets folder; empty after saying on stderr where it was looked for.
std::string FindAssets(const std::optional<std::string>& commandLine) {
    // Callers take an empty result as the end of the run and return 2; the message has already
    // been printed here.
    const SdlAssetsFolder::Found found = SdlAssetsFolder::Find(commandLine);
    if (!found.dir.empty()) return found.dir;
    std::string places;
    for (const std::string& dir : found.tried) places += "  " + dir + "\n";
    if (places.empty()) places = "  (none: the program's own folder is unknown)\n";
    std::fprintf(stderr,
                 "zentrak: no game assets (levels/ and languages/en/strings.xml) in any of these folders:\n%s"
                 "Name the folder with --assets DIR or $%s.\n",
                 places.c_str(), SdlAssetsFolder::kEnvironmentVariable);
    return {};
}

// The window's trace (--trace-ball): every raise, the ball's line and the buttons that can be
// pressed, each when it changes, on standard output (a browser's console), so a driver outside
// can follow a run and touch what it wants: places are on the 720 x 1280 canvas.
// Each line is flushed as it is written: a driver reading a pipe must see it now, not when a
// buffer fills.
void PrintLine(const JsonObject& line) {
    std::printf("%s\n", line.Text().c_str());
    std::fflush(stdout);
}

void PrintRaise(const char* event, const char* payload) {
    PrintLine(JsonObject().Add("event", event).Add("payload", payload));
}

// Builds one string such as "Play 360 900;Shop 120 1180;" from the controls' names and centres, in
// drawing order. As a single string it can be compared with the previous frame's to see whether
// anything changed.
std::string PressableButtons(GameWorld& world) {
    std::string list;
    const Selectable* last = nullptr;
    for (const UiDrawItem& item : world.Ui().DrawList()) {
        const Selectable* control = item.control;
        // One control may own several neighbouring draw items, and the check against the last one
        // listed keeps it from appearing once for each. A control whose first item is hidden is
        // still listed through a later visible one, as last is set only for a control that passed.
        if (!control || control == last || !item.Visible() || !control->IsActiveAndEnabled() ||
            !control->Rect())
            continue;
        last = control;
        const Vec2 c = control->Rect()->WorldRect().Center();
        char place[32];
        std::snprintf(place, sizeof place, " %.0f %.0f;", c.x, c.y);
        list += control->Object().Name() + place;
    }
    return list;
}

// Wraps the onBuilt already in the options and takes over beforeTick, so it has to be called after
// the caller has set its own onBuilt.
void TraceWindow(WindowOptions& window) {
    window.onBuilt = [built = window.onBuilt](GameWorld& world) {
        // Installed before the wrapped callback runs, so events raised by that callback are
        // printed too.
        world.Hub().SetRaiseObserver(&PrintRaise);
        if (built) built(world);
    };
    // The two captured strings live as long as the callback and hold what was printed last;
    // mutable lets it update them from one tick to the next.
    window.beforeTick = [last = std::string(), lastButtons = std::string()](GameWorld& world) mutable {
        if (std::string buttons = PressableButtons(world); buttons != lastButtons) {
            PrintLine(JsonObject().Add("buttons", buttons));
            lastButtons = std::move(buttons);
        }
        std::string ball = PlayfieldScriptVerbs::BallTrace(world);
        // Only the ball's own line decides whether to print. A camera that moves while this line
        // stays the same prints nothing, so "at" is the screen place as of the last change.
        if (ball == last) return;
        JsonObject line;
        line.Add("ball", ball);
        const Camera* camera = world.GetScene().Registry().Find<Camera>();
        // Without a camera or a player there is no place to give, and the line goes out without
        // "at".
        if (const Player* player = world.Playfield().GetPlayer(); camera && player) {
            const Vec2 at = camera->WorldToScreen(player->Object().Position());
            char text[48];
            std::snprintf(text, sizeof text, "%.0f %.0f", at.x, at.y);
            line.Add("at", text);
        }
        PrintLine(line);
        last = std::move(ball);
    };
}

// Returns 2 for a bad option or when no assets are found, otherwise the checker's own status. A
// folder that was named is used as it stands, with no search for assets.
int CheckPieces(int argc, char** argv) {
    std::string error;
    const std::optional<LauncherOptions::CheckPieces> check =
        LauncherOptions::ParseCheckPieces(argc, argv, error);
    if (!check) {
        std::fprintf(stderr, "zentrak: %s\n", error.c_str());
        return 2;
    }
    std::string dir = check->dir.value_or("");
    if (!check->dir) {  // none given: the levels of the assets found
        const std::string assets = FindAssets(std::nullopt);
        if (assets.empty()) return 2;
        dir = assets + "/levels";
    }
    return PieceChecker::Run(dir, check->options, stdout);
}

}  // namespace

int Launcher::Run(int argc, char** argv) {
    // A tool, not a game: zentrak --check-pieces [DIR] [options], one line per piece, 0 when all pass.
    if (argc >= 2 && std::string_view(argv[1]) == "--check-pieces") return CheckPieces(argc, argv);
    // A tool too: zentrak --write-icon SIZE FILE, the desktop icon as a PNG (the build makes them).
    if (argc >= 2 && std::string_view(argv[1]) == "--write-icon") {
        // Exactly two words must follow the option. A missing or surplus word ends in the same
        // message as a size out of range: 48 is taken, 8 and 2048 are not.
        const std::optional<int64_t> size =
            argc == 4 ? ScriptArgs::WholeNumber(argv[2], AppIcon::kMinSize, AppIcon::kMaxSize) : std::nullopt;
        if (!size) {
            std::fprintf(stderr, "zentrak: --write-icon needs a size from %d to %d and a file\n",
                         AppIcon::kMinSize, AppIcon::kMaxSize);
            return 2;
        }
        std::string why;
        if (AppIcon::Write(static_cast<int>(*size), argv[3], why)) return 0;
        std::fprintf(stderr, "zentrak: cannot write icon %s: %s\n", argv[3], why.c_str());
        return 1;
    }
    // A tool too: zentrak --record-runs DIR [--runs N], seeded bot runs kept as replays (the
    // cross-build check re-plays them on the other builds).
    if (argc >= 2 && std::string_view(argv[1]) == "--record-runs") {
        // Zero stands for a bad command line, as valid counts start at 1. "--record-runs out"
        // keeps 50, "--record-runs out --runs 20" gives 20, and a count of 5000 or a lone "--runs"
        // without its number becomes 0 and is refused.
        int64_t runs = 50;
        if (argc == 5 && std::string_view(argv[3]) == "--runs") {
            runs = ScriptArgs::WholeNumber(argv[4], 1, 1000).value_or(0);
        } else if (argc != 3) {
            runs = 0;
        }
        if (runs == 0) {
            std::fprintf(stderr, "zentrak: --record-runs needs a folder and may take --runs N (1 to 1000)\n");
            return 2;
        }
        const std::string assets = FindAssets(std::nullopt);
        if (assets.empty()) return 2;
        return BotRuns::RecordToFolder(argv[2], static_cast<int>(runs), assets);
    }
    // Before the parsing, since both the help text and the scripts of the headless runner use the
    // verbs.
    HeadlessRunner::RegisterVerbs();
    std::string error;
    std::optional<LauncherOptions> options = LauncherOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zentrak: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\nScript commands (--script), one a line; # starts a comment:\n%s",
                    LauncherOptions::Usage().c_str(), VerbList().c_str());
        return 0;
    }
    // An empty folder means that the saved data stays in memory.
    const std::string dataDir = options->memory ? std::string() : SdlDataFolder::Resolve(options->dataDir);
    // Handled before the assets are looked for, so the notifications can be listed on a machine
    // without them.
    if (options->showNotifications) return ShowNotifications(dataDir);
    options->assetsDir = FindAssets(options->assetsDir);
    if (options->assetsDir->empty()) return 2;
    // The command line wins: the variable is used only when --server was not given.
    if (const char* env = std::getenv("ZENTRAK_SERVER"); options->server.empty() && env)
        options->server = env;
    // --verify alone is enough to come here, with or without --headless. A replay with neither
    // goes on to be shown in the window.
    if (!options->replayFile.empty() && (options->headless || options->verify))
        return ReplayCommand::Run(options->replayFile, options->verify, *options->assetsDir, stdout, stderr);
    if (!options->demoDir.empty()) {
        DemoOptions demo;
        demo.dir = options->demoDir;
        demo.seed = options->seed;
        demo.assetsDir = *options->assetsDir;
        if (options->language) demo.language = *options->language;
        return Demo::Run(demo);
    }
    std::optional<Replay> watched;  // --replay FILE in the window: shown, nothing stored
    if (!options->replayFile.empty()) {
        watched = ReplayCommand::Load(options->replayFile, *options->assetsDir, stderr);
        if (!watched) return ReplayCommand::UNPLAYABLE;
    }
    if (!options->headless) {
        WindowOptions window;
        window.world.dataDir = watched ? std::string() : dataDir;
        // Points into the local watched, which therefore has to outlive WindowFrontEnd::Run.
        window.world.watch = watched ? &*watched : nullptr;
        window.world.assetsDir = *options->assetsDir;
        window.world.seed = options->seed;
        window.world.now = options->now;  // unset: the system clock, in real time
        window.world.systemLanguage =
            options->language ? *options->language : SdlAppControl::PreferredLanguage();
        window.world.ads = options->ads;
        window.world.showFrameRate = options->showFps;
        window.world.serverUrl = options->server;
        window.seconds = options->seconds;
        window.exitAfterFirstFrame = options->firstFrame;
        if (options->autoplay) {
            // The seed is copied into the callback, so the bot's choices follow the same --seed as
            // the world. A world showing a replay gets no autopilot.
            window.onBuilt = [seed = options->seed](GameWorld& world) {
                if (!world.Watching()) world.Playfield().SetAutopilot(true, world.Input(), seed);
            };
        }
        // Has to stay after the autoplay callback is set, because TraceWindow wraps it; the other
        // way round, the assignment above would drop the tracing of raises.
        if (options->traceBall) TraceWindow(window);
        const int status = WindowFrontEnd::Run(window);
        // Only a missing display falls through to the headless paths below; any other result, good
        // or bad, ends the process.
        if (status != WindowFrontEnd::kNoDisplay) return status;
        std::fprintf(stderr, "zentrak: no display; running headless\n");
        if (watched)
            return ReplayCommand::Run(options->replayFile, false, *options->assetsDir, stdout, stderr);
    }
    return HeadlessRunner(*options, dataDir).Run();
}

}  // namespace zentrak
