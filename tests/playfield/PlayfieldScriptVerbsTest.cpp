// The play field's script commands: fingers on the ball or at world points, and the autopilot.

#include <gtest/gtest.h>

#include "app/script/PlayfieldScriptVerbs.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "playfield/Player.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// The fixture is itself the script context, so a script's commands act on the same world that the
// test then inspects.
class PlayfieldScriptVerbsTest : public ::testing::Test, public ScriptContext {
protected:
    PlayfieldScriptVerbsTest() {
        test::ResetGlobals();
        PlayfieldScriptVerbs::Register();
        ScriptVerbs::RegisterBuiltins();
        world = std::make_unique<GameWorld>();
        // Set before Build so that no bonus offer falls due and puts its popup over the home
        // screen.
        world->Store().SetString("bonus_end_time", "2099-01-01 00:00:00");
        world->Build();
    }
    ~PlayfieldScriptVerbsTest() override {
        // The world must go before the globals are reset; left to the member's own destruction, it
        // would outlive them.
        world.reset();
        test::ResetGlobals();
    }
    GameWorld& World() override { return *world; }
    void RunFrames(int64_t n) override {
        for (int64_t i = 0; i < n; ++i) world->Tick();
    }
    int64_t Frame() const override { return 0; }
    // Returns an empty string on success, otherwise the load or run error, so comparing with ""
    // also prints the reason for a failure.
    std::string Run(const std::string& text) {
        std::string error;
        const auto script = Script::Load(text, "s.txt", error);
        if (!script) return error;
        script->Run(*this, error);
        return error;
    }
    Player& Ball() { return *world->Playfield().GetPlayer(); }
    // Frames until the home screen has made the ball ready.
    void UntilReady() {
        // Gives up after 600 ticks, so a ball that never gets ready fails the assertion instead of
        // hanging the test.
        for (int i = 0; i < 600 && Ball().state != Player::State::PAUSE; ++i) world->Tick();
        ASSERT_EQ(Ball().state, Player::State::PAUSE);
    }

    std::unique_ptr<GameWorld> world;
};

TEST_F(PlayfieldScriptVerbsTest, BadWordsFailWhenTheScriptLoads) {
    for (const char* line :
         {"ball", "ball hold", "ball down -1", "ball down 1 2 3 4", "world down", "world up 1",
          "world move a b", "autopilot", "autopilot maybe", "ball down 0.1 0.2 99"}) {
        std::string error;
        EXPECT_FALSE(Script::Load(line, "s.txt", error)) << line;
        EXPECT_NE(error.find("s.txt:1"), std::string::npos) << error;
    }
}

TEST_F(PlayfieldScriptVerbsTest, AFingerOnTheBallStartsARunAndDragsIt) {
    UntilReady();
    EXPECT_EQ(Run("ball down 2\nframes 1"), "");
    EXPECT_EQ(Ball().state, Player::State::PLAY);
    EXPECT_EQ(Ball().fingerIndex, 2);
    // Relative to the ball: from x 0, a move of 0.3 brings it to 0.3. The last number is the
    // finger, the same 2 that took the ball.
    EXPECT_EQ(Run("ball move 0.3 0 2\nframes 1"), "");
    EXPECT_NEAR(Ball().Object().Position().x, 0.3f, 0.02f);
    // World coordinates are absolute: the ball ends at x -0.2, not at 0.3 - 0.2 = 0.1.
    EXPECT_EQ(Run("world move -0.2 -1.45 2\nframes 1"), "");
    EXPECT_NEAR(Ball().Object().Position().x, -0.2f, 0.02f);
    EXPECT_EQ(Run("ball up 2\nframes 1"), "");
    EXPECT_EQ(Ball().state, Player::State::PLAY) << "a lifted finger pauses, the run goes on";
}

TEST_F(PlayfieldScriptVerbsTest, AutopilotOnPlaysAndOffLetsGo) {
    UntilReady();
    EXPECT_EQ(Run("autopilot on\nframes 300"), "");
    EXPECT_EQ(Ball().state, Player::State::PLAY);
    const float y = Ball().Object().Position().y;
    // The state alone would also hold for a ball that is merely held; the height shows that the
    // autopilot climbed.
    EXPECT_GT(y, 2.0f);
    EXPECT_EQ(Run("autopilot off\nframes 240"), "");
    const float later = Ball().Object().Position().y;
    EXPECT_EQ(Run("frames 60"), "");
    // Exact equality is meant: the height is sampled 240 frames after the release, and over the
    // next 60 it may not drift at all.
    EXPECT_EQ(Ball().Object().Position().y, later) << "nobody holds the ball";
}

}  // namespace
}  // namespace zentrak
