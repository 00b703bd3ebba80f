/*
 * Takes script text through its two stages. Script::Load either returns a script or fills in an
 * error naming file and line, and Run then lets the script's verbs act on a real GameWorld through
 * a ScriptContext. RecordingContext supplies the frames and notes which frame met which input, so
 * timing is checked along with values. Verbs come from a shared registry and have to be registered
 * before Load meets them. Bad arguments are refused at load, before a frame has run; a problem
 * found while a verb acts ends the run at that line.
 */
#include <gtest/gtest.h>

#include "app/frontend/HeadlessRunner.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "platform/base/Log.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Runs the script's frames on a world of its own, recording the input each frame received.
class RecordingContext final : public ScriptContext {
public:
    RecordingContext() { world.Build(); }
    GameWorld& World() override { return world; }
    // Input is read before Tick because Tick uses it up: an event pushed between two calls is
    // recorded once, under the number of the first frame that follows. Frames count from 0, so
    // after "frames 2" the next event carries 2. Zero or a negative n runs nothing.
    void RunFrames(int64_t n) override {
        for (int64_t i = 0; i < n; ++i) {
            for (const PointerEvent& e : world.Input().Events()) touches.push_back({frame, e});
            if (world.Input().BackPressed()) backs.push_back(frame);
            ++frame;
            world.Tick();
        }
    }
    int64_t Frame() const override { return frame; }

    GameWorld world;
    int64_t frame = 0;
    std::vector<std::pair<int64_t, PointerEvent>> touches;
    std::vector<int64_t> backs;
};

// Each test starts from reset globals with the runner's verbs registered, as Load refuses a word
// it does not know. Capture keeps log lines, which lets a test find what the log verb wrote.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() {
        test::ResetGlobals();
        Log::SetCapture(true);
        HeadlessRunner::RegisterVerbs();
    }
    ~ScriptTest() override { test::ResetGlobals(); }

    static std::string LoadError(const std::string& text) {
        std::string error;
        EXPECT_FALSE(Script::Load(text, "s.txt", error)) << text;
        return error;
    }
};

TEST_F(ScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"frames 1\n\n  jump 3\n", "s.txt:3: unknown command 'jump'"},
        {"frames\n", "s.txt:1: frames: needs 1 argument(s) (usage: frames N)"},
        {"frames -1", "s.txt:1: frames: '-1' is not a frame count"},
        {"frames 2.5", "s.txt:1: frames: '2.5' is not a frame count"},
        {"# c\nwait soon", "s.txt:2: wait: 'soon' is not a number of seconds"},
        {"wait nan", "s.txt:1: wait: 'nan' is not"},
        {"wait 1e9", "s.txt:1: wait: '1e9' is not"},
        {"clock 2026-02-30 10:00:00", "s.txt:1: clock: '2026-02-30 10:00:00' is not a time"},
        {"clock \"2026-01-15 12:00:00", "s.txt:1: a quoted word is not closed"},
        {"advance 1.5", "s.txt:1: advance: '1.5' is not a whole number of seconds"},
        {"touch press 1 2", "s.txt:1: touch: 'press' is not down, move or up"},
        {"touch down 1", "s.txt:1: touch: needs 3 to 4 arguments"},
        {"touch down x 2", "s.txt:1: touch: 'x' is not a canvas coordinate"},
        {"touch up 1 2 32", "s.txt:1: touch: '32' is not a finger number from 0 to 31"},
        {"back now", "s.txt:1: back: takes no arguments"},
        {"Frames 1", "s.txt:1: unknown command 'Frames'"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.text);
        // rfind from position 0 matches only at the start, so a row may leave out the end of the
        // message, such as the usage text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script: " << c.text << "\nerror: " << error;
    }
}

TEST_F(ScriptTest, VerbsDriveFramesClockAndInput) {
    // Covers the accepted spellings too: a time with or without quotes, a comment after a command,
    // a Windows line ending, an optional finger number as the last touch argument.
    const std::string text =
        "# a comment line\n"
        "clock \"2026-12-24 23:59:00\"   # trailing comment\n"
        "touch down 360 900\n"
        "frames 2\n"
        "touch move 360.5 800 1\n"
        "back\n"
        "wait 0.5\n"
        "touch up 10 20\r\n"
        "advance 86400\n"
        "clock 2027-01-01 00:00:00\n"
        "advance -60\n"
        "log the player   waits # not part of the text\n"
        "frames 1\n";
    std::string error;
    const auto script = Script::Load(text, "s.txt", error);
    ASSERT_TRUE(script) << error;
    RecordingContext context;
    ASSERT_TRUE(script->Run(context, error)) << error;

    // Only frames and wait move the frame count: 2, then 0.5 s at 60 frames a second, then 1.
    // Clock, advance, touch, back and log take no frame.
    EXPECT_EQ(context.frame, 2 + 30 + 1);
    ASSERT_EQ(context.touches.size(), 3u);
    EXPECT_EQ(context.touches[0].first, 0);
    EXPECT_EQ(context.touches[0].second.phase, PointerPhase::Down);
    EXPECT_EQ(context.touches[0].second.position, Vec2(360, 900));
    // The move and the back key come after "frames 2", so the first frame of the wait, number 2,
    // receives both. The release follows the 30 waiting frames and is met by frame 32.
    EXPECT_EQ(context.touches[1].first, 2);
    EXPECT_EQ(context.touches[1].second.finger, 1);
    EXPECT_EQ(context.touches[1].second.position, Vec2(360.5f, 800));
    EXPECT_EQ(context.touches[2].first, 32);
    EXPECT_EQ(context.touches[2].second.phase, PointerPhase::Up);
    EXPECT_EQ(context.backs, (std::vector<int64_t>{2}));
    // Set to 2027-01-01 00:00:00, back a minute, then one frame of 1/60 s (not yet a whole second).
    EXPECT_EQ(context.world.Clock()->Now().ToText(), "2026-12-31 23:59:00");
    EXPECT_TRUE(Log::Contains("the player   waits"));
}

TEST_F(ScriptTest, ClockAdvancesWithTheFramesAfterAJump) {
    std::string error;
    // The jump adds 3600 s at once, giving 13:00:00; the wait then runs 120 frames of 1/60 s,
    // which must add up to the last 2 s.
    const auto script = Script::Load("clock \"2026-01-15 12:00:00\"\nadvance 3600\nwait 2\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    RecordingContext context;
    ASSERT_TRUE(script->Run(context, error));
    EXPECT_EQ(context.world.Clock()->Now().ToText(), "2026-01-15 13:00:02");
}

TEST_F(ScriptTest, VerbsOfOtherPartsJoinTheRegistry) {
    int taps = 0;
    // A verb brings its usage text, a check of its arguments made at load, and the action made
    // during the run. Both functions return an empty string for success and the reason otherwise.
    ScriptVerbs::Register(
        "tap", {"tap WIDGET",
                [](const ScriptArgs& a) { return a.Count() == 1 ? "" : std::string("needs a widget"); },
                [&](ScriptContext&, const ScriptArgs& a) {
                    if (a[0] != "playButton") return "no widget '" + a[0] + "'";
                    ++taps;
                    // Has to be a std::string like the other return, or the lambda's return type
                    // could not be deduced.
                    return std::string();
                }});
    std::string error;
    EXPECT_TRUE(Script::Load("tap a b", "s.txt", error) == std::nullopt);
    // A failed check gets the usage text added; a failure of the action, as further down, is
    // reported without it.
    EXPECT_EQ(error, "s.txt:1: tap: needs a widget (usage: tap WIDGET)");
    auto script = Script::Load("tap playButton\nframes 1\ntap shopButton\nframes 1", "s.txt", error);
    ASSERT_TRUE(script) << error;
    RecordingContext context;
    EXPECT_FALSE(script->Run(context, error));
    EXPECT_EQ(error, "s.txt:3: tap: no widget 'shopButton'");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(context.frame, 1) << "the run stops at the failing line";
}

}  // namespace
}  // namespace zentrak
