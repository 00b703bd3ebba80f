/*
 * Plays the game frame by frame with no window and turns what happens into JSON lines. Run checks
 * the script, opens the trace, hooks up the log and the world's callbacks, and only then builds
 * the first world, so that nothing is emitted before there is a stream to take it. The script
 * drives the game through the ScriptContext methods, RunFrames above all, and the frames left over
 * follow it. Events, log lines, opened links and replays all pass through Emit and share frame_ as
 * their time stamp.
 */
#include "app/frontend/HeadlessRunner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/demo/DemoScreenshot.h"
#include "app/frontend/WorldSwap.h"
#include "app/script/AdScriptVerbs.h"
#include "app/script/PlayfieldScriptVerbs.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"
#include "app/script/UiScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlAppControl.h"
#include "platform/services/JsonObject.h"
#include "replay/ReplayFile.h"

namespace zentrak {
namespace {

// Reads the script file into text; why not, empty when read.
std::string ReadScript(const std::string& path, std::string& text) {
    // The "e" keeps the descriptor from being inherited by a program started later.
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return std::strerror(errno);
    struct stat info {};
    // A folder can be opened for reading on Linux and fails only at the read, so it is caught here
    // with a clearer reason.
    if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return "it is a folder";
    }
    // One byte more than allowed is asked for: a file of exactly 1048576 bytes passes, while a
    // longer one fills the extra byte and is refused below without being read to its end.
    text.resize(HeadlessRunner::MAX_SCRIPT_BYTES + 1);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    // Taken before fclose, which may change errno.
    std::string why = std::ferror(file) ? std::strerror(errno) : "";
    std::fclose(file);
    if (why.empty() && text.size() > HeadlessRunner::MAX_SCRIPT_BYTES)
        why = "it is larger than " + std::to_string(HeadlessRunner::MAX_SCRIPT_BYTES >> 20) + " MiB";
    return why;
}

}  // namespace

HeadlessRunner::HeadlessRunner(LauncherOptions options, std::string dataDir)
    : options_(std::move(options)), dataDir_(std::move(dataDir)) {}

// Needs the worlds_ that Run makes. Don't keep the reference across RunFrames, since the end of a
// frame can put another world in its place.
GameWorld& HeadlessRunner::World() {
    return worlds_->World();
}

HeadlessRunner::~HeadlessRunner() {
    // The order matters: a world may still log while it is destroyed, which reaches trace_ through
    // the sink, so the world goes first, then the sink, then the file. Each step also copes with a
    // Run that stopped early and never set its member.
    worlds_.reset();
    if (logSink_) Log::RemoveSink(logSink_);
    if (trace_ && trace_ != stdout) std::fclose(trace_);
}

// Launcher::Run calls this before parsing the options, because the --help text lists the
// registered verbs.
void HeadlessRunner::RegisterVerbs() {
    ScriptVerbs::RegisterBuiltins();
    DemoScreenshot::RegisterVerb();
    UiScriptVerbs::Register();
    AdScriptVerbs::RegisterVerb();
    PlayfieldScriptVerbs::Register();
}

void HeadlessRunner::OnRaise(const char* event, const char* payload) {
    Emit(JsonObject().Add("frame", frame_).Add("event", event).Add("payload", payload).Text());
}

// Needs trace_ open; Run sets up the callers only after that.
void HeadlessRunner::Emit(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), trace_);
    std::fputc('\n', trace_);
    // The first failure's reason (a full disk): the stream only remembers that one happened.
    if (traceError_.empty() && std::ferror(trace_)) traceError_ = std::strerror(errno);
}

// A count of zero or less runs nothing, and once the game has quit every later call returns at
// once, even from the middle of a script.
void HeadlessRunner::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n && !quit_; ++i) {
        // Counted before the step, so what the first step raises is tagged 1 and what start-up
        // raised keeps 0.
        ++frame_;
        worlds_->Step(1);
        GameWorld& world = worlds_->World();
        if (options_.traceBall)
            Emit(
                JsonObject().Add("frame", frame_).Add("ball", PlayfieldScriptVerbs::BallTrace(world)).Text());
        // Links are not opened headless; the trace shows which ones the game asked for.
        const auto& urls = world.App().openedUrls;
        // Only links added since the last frame are reported: with urlsSeen_ at 2 and three links
        // in the list, just the third is emitted. This must come before EndFrame, which may
        // replace the world and its list.
        for (; urlsSeen_ < urls.size(); ++urlsSeen_)
            Emit(JsonObject().Add("frame", frame_).Add("openUrl", urls[urlsSeen_]).Text());
        if (world.App().QuitRequested()) {
            quit_ = true;
            Emit(JsonObject().Add("frame", frame_).AddRaw("quit", "true").Text());
        }
        const int made = worlds_->WorldsMade();
        worlds_->EndFrame();
        if (worlds_->WorldsMade() != made) urlsSeen_ = 0;  // a replay shown, or the game back
    }
}

void HeadlessRunner::WriteReplay(const Replay& replay) {
    std::error_code ec;
    std::filesystem::create_directories(options_.recordDir, ec);
    std::string path;
    // The counter carries on from the last file written and steps over names already taken: with
    // run-0001 and run-0002 in the folder, the first replay becomes run-0003. Nothing is
    // overwritten, and past 9999 the number simply grows a digit.
    do {
        char name[32];
        std::snprintf(name, sizeof name, "/run-%04d.ztr", ++replaysWritten_);
        path = options_.recordDir + name;
    } while (std::filesystem::exists(path, ec));
    std::string why;
    if (ReplayFile::Write(path, replay, why)) {
        Emit(JsonObject().Add("frame", frame_).Add("replay", path).Text());
    } else {
        Emit(
            JsonObject().Add("frame", frame_).Add("log", "Replay: cannot write " + path + ": " + why).Text());
        // The run goes on after a failed replay; Run turns the flag into exit status 1 at the end.
        fileNotWritten_ = true;
    }
}

int HeadlessRunner::Run() {
    // The script is read and checked first: a bad one stops the run before anything is written.
    std::optional<Script> script;
    if (!options_.scriptPath.empty()) {
        std::string text;
        if (const std::string why = ReadScript(options_.scriptPath, text); !why.empty()) {
            std::fprintf(stderr, "zentrak: cannot read script %s: %s\n", options_.scriptPath.c_str(),
                         why.c_str());
            return 2;
        }
        std::string error;
        script = Script::Load(text, options_.scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "zentrak: %s\n", error.c_str());
            return 2;
        }
    }

    if (options_.tracePath == "-") {
        trace_ = stdout;
    } else if (!(trace_ = std::fopen(options_.tracePath.c_str(), "we"))) {
        std::fprintf(stderr, "zentrak: cannot write trace %s: %s\n", options_.tracePath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Line by line, so that a run killed midway leaves everything it raised so far.
    std::setvbuf(trace_, nullptr, _IOLBF, BUFSIZ);

    logSink_ = Log::AddSink(
        [this](std::string_view line) { Emit(JsonObject().Add("frame", frame_).Add("log", line).Text()); });

    GameWorldOptions world;
    world.dataDir = dataDir_;
    world.assetsDir = options_.assetsDir.value_or("");
    world.seed = options_.seed;
    world.now = options_.now ? *options_.now : SystemClock().Now();
    world.systemLanguage = options_.language ? *options_.language : SdlAppControl::PreferredLanguage();
    world.ads = options_.ads;
    world.serverUrl = options_.server;
    if (!options_.recordDir.empty()) world.onReplay = [this](const Replay& replay) { WriteReplay(replay); };
    world.serverCallsInline = true;
    world.onRaise = [this](const char* event, const char* payload) { OnRaise(event, payload); };
    WorldSwap::FrontEnd frontEnd;
    if (options_.autopilot)
        frontEnd.afterBuild = [this](GameWorld& built) {
            // A world that shows a replay is left without the autopilot.
            if (!built.Watching()) built.Playfield().SetAutopilot(true, built.Input(), options_.seed);
        };
    worlds_ = std::make_unique<WorldSwap>(world, std::move(frontEnd));
    worlds_->Start(worlds_->MakeFirst());

    int status = 0;
    std::string error;
    if (script && !script->Run(*this, error)) {
        std::fprintf(stderr, "zentrak: %s\n", error.c_str());
        // A verb that could not write its file has set the flag, which gives 1; any other script
        // failure counts as a bad script and gives 2.
        status = fileNotWritten_ ? 1 : 2;
    }
    // The total includes the script's frames: with 600 asked for and 120 used by the script, 480
    // remain. A script that ran past the total leaves a negative count, which runs nothing.
    if (status == 0) RunFrames(options_.frames - frame_);
    if (status == 0 && fileNotWritten_) status = 1;  // a replay that could not be written

    if (const Autopilot* bot = worlds_->World().Playfield().GetAutopilot()) {
        Emit(JsonObject().Add("frame", frame_).Add("summary", bot->Summary()).Text());
        std::fprintf(stderr, "%s\n", bot->Summary().c_str());
    }
    worlds_.reset();  // what the game logs on its way out belongs to the trace too
    // The flush brings out errors still hidden in the buffer, such as a full disk. A broken trace
    // gives 1 whatever the status was so far.
    if (std::fflush(trace_) != 0 || std::ferror(trace_)) {
        if (traceError_.empty()) traceError_ = std::strerror(errno);
        std::fprintf(stderr, "zentrak: cannot write trace %s: %s\n", options_.tracePath.c_str(),
                     traceError_.c_str());
        return 1;
    }
    return status;
}

}  // namespace zentrak
