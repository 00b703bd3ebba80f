/*
 * Turns the command line into a LauncherOptions value or a message saying what is wrong with it.
 * One table holds each option's name, argument, help text and action; Parse looks words up in it
 * and Usage prints it, so a new entry is at once understood and documented. Checks on a single
 * value sit in the table, and rules that involve two options run after the last word, so the order
 * of options doesn't matter to them. The piece checker has its own small parser with a table of
 * numeric ranges, since it takes its words separately from the others.
 */
#include "app/frontend/LauncherOptions.h"

#include <algorithm>
#include <charconv>

#include "app/script/ScriptArgs.h"
#include "platform/sdl/SdlAppControl.h"

namespace zentrak {
namespace {

// Accepts a decimal number only when it fills the whole text and lies between min and max, both
// included. Unlike the strtol family, from_chars skips no leading spaces and takes no plus sign,
// so " 5", "+5", "5x" and an empty text all give nullopt.
template <class T>
std::optional<T> WholeNumber(const std::string& text, T min, T max) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for T is reported through ec: 4294967296 read as uint32_t fails there,
    // before the range is compared. An unsigned T also refuses "-1" instead of wrapping it round.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

// Each action returns an empty string when it took the value and the message for the user
// otherwise. A null argument marks an option without a value. Entries appear in the help in this
// order. The tools that must come first are listed for the help's sake: Launcher::Run handles them
// as the first word, so their actions run only when they stand later, and then just report that.
const std::vector<LauncherOptions::OptionDef>& LauncherOptions::Definitions() {
    static const std::vector<OptionDef> definitions = {
        {"--help", nullptr, "show this text",
         [](LauncherOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window and print the trace",
         [](LauncherOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--show-notifications", nullptr,
         "print the pending notifications of the data folder, one JSON line each",
         [](LauncherOptions& o, const std::string&) {
             o.showNotifications = true;
             return std::string();
         }},
        {"--data", "DIR",
         "folder of the saved data (default: $ZENTRAK_DATA_DIR, else the per-user data folder)",
         [](LauncherOptions& o, const std::string& v) {
             // An empty value can arrive as "--data=" or from an unset shell variable in quotes.
             // Storing it would blur the difference between a folder that was named and none.
             if (v.empty()) return std::string("--data needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--assets", "DIR",
         "folder of the level pieces and string tables (default: $ZENTRAK_ASSETS_DIR, else "
         "assets/ beside the program, else ../share/zentrak/ beside it)",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--assets needs a folder");
             o.assetsDir = v;
             return std::string();
         }},
        {"--server", "URL",
         "the online leaderboard, zentrak-server at URL, e.g. http://127.0.0.1:8080 (default: "
         "$ZENTRAK_SERVER; without one the leaderboard stays on this device)",
         [](LauncherOptions& o, const std::string& v) {
             // rfind with position 0 looks only at the start of the text, which makes it a prefix
             // test.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                 return std::string("--server needs an http:// or https:// address");
             o.server = v;
             return std::string();
         }},
        {"--memory", nullptr, "keep the saved data in memory only",
         [](LauncherOptions& o, const std::string&) {
             o.memory = true;
             return std::string();
         }},
        {"--seed", "N", "seed of the random source (default 1)",
         [](LauncherOptions& o, const std::string& v) {
             // The whole range of uint32_t is valid, zero included.
             const auto seed = WholeNumber<uint32_t>(v, 0, UINT32_MAX);
             if (!seed) return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
             o.seed = *seed;
             return std::string();
         }},
        {"--now", "\"YYYY-MM-DD HH:MM:SS\"",
         "start of the game clock, which then moves with the frames (default: now)",
         [](LauncherOptions& o, const std::string& v) {
             // The parsed time is stored before it is checked; that does no harm, because Parse
             // discards the options on an error.
             o.now = DateTime::Parse(v);
             if (!o.now) return "--now needs a time as \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
             return std::string();
         }},
        {"--frames", "N", "frames to run in all, at 60 per second (default 600)",
         [](LauncherOptions& o, const std::string& v) {
             // At 60 frames a second the upper bound is about 19 days of game time. Zero is
             // allowed and leaves only the frames that a script runs.
             const auto frames = WholeNumber<int64_t>(v, 0, 100'000'000);
             if (!frames) return "--frames needs a whole number from 0 to 100000000, not '" + v + "'";
             o.frames = *frames;
             return std::string();
         }},
        {"--script", "FILE", "input and clock commands to run first, one a line",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--script needs a file");
             o.scriptPath = v;
             return std::string();
         }},
        {"--trace", "FILE", "where the trace goes; - for standard output (default)",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--trace needs a file or -");
             o.tracePath = v;
             return std::string();
         }},
        {"--language", "NAME", "system language to report, such as German or ChineseSimplified",
         [](LauncherOptions& o, const std::string& v) {
             const auto& names = SdlAppControl::LanguageNames();
             // The name must match exactly, case included. The message lists the known names,
             // since they are hard to guess.
             if (std::find(names.begin(), names.end(), v) == names.end()) {
                 std::string list;
                 for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
                 return "--language: unknown language '" + v + "'; one of " + list;
             }
             o.language = v;
             return std::string();
         }},
        {"--ads", "MODE", "rewarded videos: ready (default), unavailable or fail",
         [](LauncherOptions& o, const std::string& v) {
             // The accepted words are decided by ParseMode; the message here has to be kept in
             // step with them.
             const auto mode = RewardedVideoSimulator::ParseMode(v);
             if (!mode) return "--ads needs ready, unavailable or fail, not '" + v + "'";
             o.ads = *mode;
             return std::string();
         }},
        {"--autopilot", nullptr, "headless: the autopilot plays every run from its first Ready",
         [](LauncherOptions& o, const std::string&) {
             o.autopilot = true;
             return std::string();
         }},
        {"--trace-ball", nullptr,
         "a trace line every frame with the ball's place and state (window: the game's events "
         "and the ball's line when it moves)",
         [](LauncherOptions& o, const std::string&) {
             o.traceBall = true;
             return std::string();
         }},
        {"--check-pieces",
         "[DIR] [--tries N] [--reaction-ms MS] [--finger-speed UNITS_PER_S] [--aim-error UNITS]",
         "check the level pieces (default: the shipped ones) with N seeded tries per player (default 50), "
         "the human-like player reacting in MS (default 300), its finger at most UNITS_PER_S (default 8) "
         "and missing its aim by UNITS (default 0.15); one line each; must be the first option",
         [](LauncherOptions&, const std::string&) { return std::string("--check-pieces must come first"); }},
        {"--write-icon", "SIZE FILE",
         "write the desktop icon, SIZE pixels square, as a PNG; must be the first option",
         [](LauncherOptions&, const std::string&) { return std::string("--write-icon must come first"); }},
        {"--record-runs", "DIR [--runs N]",
         "record N seeded runs of the bots (default 50) as replays in DIR, their outcomes in "
         "DIR/outcomes.txt; must be the first option",
         [](LauncherOptions&, const std::string&) { return std::string("--record-runs must come first"); }},
        {"--demo", "DIR",
         "without a window: the autopilot plays a few runs, prints a summary and writes screenshots to DIR",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--demo needs a folder");
             o.demoDir = v;
             return std::string();
         }},
        {"--seconds", "N", "window: close after N seconds",
         [](LauncherOptions& o, const std::string& v) {
             // At least one second and at most a day; a window without a time limit is had by
             // leaving the option out, not by giving 0.
             const auto seconds = WholeNumber<int64_t>(v, 1, 86'400);
             if (!seconds) return "--seconds needs a whole number from 1 to 86400, not '" + v + "'";
             o.seconds = static_cast<double>(*seconds);
             return std::string();
         }},
        {"--autoplay", nullptr, "window: the autopilot plays",
         [](LauncherOptions& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--fps", nullptr, "window: show the frame rate in a corner",
         [](LauncherOptions& o, const std::string&) {
             o.showFps = true;
             return std::string();
         }},
        {"--first-frame", nullptr, "window: close as soon as the first frame is shown",
         [](LauncherOptions& o, const std::string&) {
             o.firstFrame = true;
             return std::string();
         }},
        {"--record", "DIR", "headless: write each run's replay into DIR as well",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--record needs a folder");
             o.recordDir = v;
             return std::string();
         }},
        {"--replay", "FILE",
         "re-play a replay: headless, print {\"score\",\"coins\",\"steps\",\"hash\"} as one JSON line; "
         "in the window, show it",
         [](LauncherOptions& o, const std::string& v) {
             if (v.empty()) return std::string("--replay needs a file");
             o.replayFile = v;
             return std::string();
         }},
        {"--verify", nullptr,
         "with --replay, headless: exit 0 when it re-plays to its recorded outcome, 1 when it differs, "
         "2 when it cannot be read",
         [](LauncherOptions& o, const std::string&) {
             o.verify = true;
             return std::string();
         }},
    };
    return definitions;
}

// Reads the words from left to right, so when an option is repeated the later value replaces the
// earlier one. The first mistake stops the parsing, with the reason in error and nullopt returned.
std::optional<LauncherOptions> LauncherOptions::Parse(int argc, char** argv, std::string& error) {
    LauncherOptions options;
    const auto& definitions = Definitions();
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::optional<std::string> inlineValue;
        // Only words starting with "--" are split, and at the first equals sign: "--trace=a=b.txt"
        // becomes "--trace" with the value "a=b.txt".
        if (const size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the word is cut down to the option's name.
            inlineValue = word.substr(eq + 1);
            word.resize(eq);
        }
        // Names are compared in full, so a shortened form such as "--head" is unknown.
        const auto def = std::find_if(definitions.begin(), definitions.end(),
                                      [&](const OptionDef& s) { return word == s.name; });
        if (def == definitions.end()) {
            // A leading dash suggests a mistyped option; anything else is a stray word, often a
            // value after an option that takes none.
            error = word.rfind("-", 0) == 0 ? "unknown option '" + word + "' (see --help)"
                                            : "unexpected argument '" + word + "' (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (def->arg) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc) {
                // The next word is taken whatever it begins with, which is what lets "--trace -"
                // name standard output. Moving i on keeps it from being read as an option in the
                // next round.
                value = argv[++i];
            } else {
                error = word + " needs a value: " + word + " " + def->arg;
                return std::nullopt;
            }
        } else if (inlineValue) {
            // Refused instead of ignored, since "--memory=no" would otherwise switch the option
            // on.
            error = word + " takes no value";
            return std::nullopt;
        }
        // Success leaves error empty, so the same string serves as both the result and the
        // message.
        error = def->apply(options, value);
        if (!error.empty()) return std::nullopt;
    }
    // Checked after the loop, when both options are known in whichever order they came. dataDir is
    // set only by --data, so a folder from the environment doesn't clash with --memory.
    if (options.memory && options.dataDir) {
        error = "--memory and --data exclude each other";
        return std::nullopt;
    }
    if (options.verify && options.replayFile.empty()) {
        error = "--verify needs --replay FILE";
        return std::nullopt;
    }
    return options;
}

std::string LauncherOptions::Usage() {
    std::string text =
        "Usage: zentrak [options]\n"
        "Starts the game. With --headless it runs without a window or sound and prints a trace:\n"
        "one JSON object a line for every hub event and every log line.\n\nOptions:\n";
    for (const OptionDef& s : Definitions()) {
        std::string left = std::string("  ") + s.name + (s.arg ? std::string(" ") + s.arg : "");
        // Pads the left column to 36 characters and keeps at least two spaces before the help. "
        // --seed N" is 10 long and is filled up to 36; an entry longer than 34 pushes its own help
        // text to the right.
        left.resize(std::max<size_t>(left.size() + 2, 36), ' ');
        text += left + s.help + "\n";
    }
    text +=
        "\nExit status: 0 done, 1 a file could not be written, 2 a bad option or script line or no\n"
        "assets found.\n";
    return text;
}

// Starts at the third word, as the second is --check-pieces itself. What isn't given keeps the
// default of PieceChecker::Options, and dir stays unset so that the caller can look up the shipped
// levels. The "--name=value" form that Parse knows is not accepted here.
std::optional<LauncherOptions::CheckPieces> LauncherOptions::ParseCheckPieces(int argc, char** argv,
                                                                              std::string& error) {
    CheckPieces check;
    // A reference into check, so what the setters below write is part of the returned value.
    PieceChecker::Options& o = check.options;
    // Each takes one value within its range, written into the options.
    struct Limit {
        const char* name;
        const char* range;
        double min, max;
        bool whole;
        std::function<void(double)> set;
    };
    // The setters capture local variables by reference, so the table must not outlive this call.
    // One --tries value goes to both the autopilot and the human-like player, and --reaction-ms
    // 300 is stored as 0.3 seconds.
    const Limit limits[] = {
        {"--tries", "a whole number from 1 to 10000", 1, 10'000, true,
         [&](double v) { o.autopilotTries = o.humanTries = static_cast<int>(v); }},
        {"--reaction-ms", "a whole number of milliseconds from 0 to 2000", 0, 2000, true,
         [&](double v) { o.human.reaction = static_cast<float>(v / 1000); }},
        {"--finger-speed", "world units per second from 0.5 to 100", 0.5, 100, false,
         [&](double v) { o.human.fingerSpeed = static_cast<float>(v); }},
        {"--aim-error", "world units from 0 to 2", 0, 2, false,
         [&](double v) { o.human.aimError = static_cast<float>(v); }},
    };
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Limit* limit = nullptr;
        for (const Limit& l : limits)
            if (arg == l.name) limit = &l;
        if (limit) {
            // Stays empty when the option is the last word, when the text is no number and when it
            // is out of range, so all three end in the one message that names the range.
            std::optional<double> value;
            if (i + 1 < argc && limit->whole) {
                // The bounds of the whole-number options are whole themselves, so the cast from
                // double loses nothing.
                const auto whole = ScriptArgs::WholeNumber(argv[i + 1], static_cast<int64_t>(limit->min),
                                                           static_cast<int64_t>(limit->max));
                if (whole) value = static_cast<double>(*whole);
            } else if (i + 1 < argc) {
                value = ScriptArgs::Number(argv[i + 1], limit->min, limit->max);
            }
            if (!value) {
                error = std::string(limit->name) + " needs " + limit->range;
                return std::nullopt;
            }
            limit->set(*value);
            // Steps over the value just used, which would otherwise be taken for the folder.
            ++i;
        } else if (!check.dir && !arg.starts_with("--")) {
            // The first word without a leading "--" is the folder, and it may stand before,
            // between or after the options. A second one falls through to the error below.
            check.dir = std::string(arg);
        } else {
            error =
                "--check-pieces takes a folder, --tries, --reaction-ms, --finger-speed and --aim-error, not "
                "'" +
                std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return check;
}

}  // namespace zentrak
