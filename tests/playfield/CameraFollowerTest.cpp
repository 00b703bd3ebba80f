/*
 * Drives the follower of the playfield's view with game events and stepped time, then checks the
 * camera's height, sideways position, zoom, tilt and colours. An event raised on the hub changes
 * the follower's state, Frames lets time pass, and the checks read the result from the camera, the
 * follower and the tweens. A default frame is a sixtieth of a second, so 60 of them count as one
 * second. The colour tests write the follower's clock and band flags directly to start close to a
 * threshold instead of playing up to it. Shakes and fades both run as tweens on the follower's own
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "PlayfieldFixture.h"
#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "playfield/CameraFollower.h"
#include "playfield/GameTuning.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

using State = CameraFollower::State;

class CameraFollowerTest : public test::PlayfieldFixture {
protected:
    void SetUp() override { Build(); }
    Camera& Cam() { return Registry().Get<Camera>(); }
    // The tolerance is for the four channel differences added up, so one channel off by 0.0001
    // already fails.
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) <
               1e-4f;
    }
    int FlagsSet() {
        int n = 0;
        for (bool f : Follower().changedColor) n += f;
        return n;
    }
};

// How the view feels, seen from outside: the rise eases in over about two seconds without
// overshooting, the zoom settles within half a second, letting go stops it within a second.
TEST_F(CameraFollowerTest, EasesInAndOutAndZooms) {
    hub.PlayerTouchStart();
    float last = 0, size = Cam().OrthographicSize();
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        // The comparison is strict on each of the 60 frames: a speed that jumped to its goal and
        // stayed there would fail on the next frame.
        ASSERT_GT(Follower().speed, last) << frame;
        ASSERT_LT(Cam().OrthographicSize(), size) << frame;
        last = Follower().speed;
        size = Cam().OrthographicSize();
        if (frame == 30) {
            EXPECT_NEAR(size, 5.5f, 0.01f) << "zoomed in within half a second";
        }
    }
    // The bounds come to 1.36 and 1.53 units a second.
    EXPECT_GT(last, 0.8f * 1.7f) << "most of the speed after a second";
    EXPECT_LT(last, 0.9f * 1.7f) << "but eased, not jumped to";
    Frames(300);
    EXPECT_NEAR(Follower().speed, 1.7f, 1e-3f);
    EXPECT_LE(Follower().speed, 1.7f);
    EXPECT_NEAR(Cam().OrthographicSize(), 5.5f, 1e-3f);

    hub.PlayerTouchUp();
    // Taken before a frame runs, so the ratio below starts from the full 1.7; after a second about
    // 0.027 is left, still enough to move the view in a single frame.
    const float before = Follower().speed;
    Frames(60);
    EXPECT_NEAR(Follower().speed / before, 0.016f, 0.002f) << "about 1.6 % left after a second";
    EXPECT_EQ(Follower().state, State::PAUSE);
    EXPECT_NEAR(Cam().OrthographicSize(), 6, 1e-3f);
    const float y = Cam().Object().Position().y;
    Frames(1);
    EXPECT_GT(Cam().Object().Position().y, y) << "still scrolling while it eases out";
}

// Sideways the view closes about half the distance to the ball in a second and never passes it.
TEST_F(CameraFollowerTest, FollowsTheBallSidewaysWithALagAndNeverInHeight) {
    hub.PlayerTouchStart();
    // Far above the view on purpose: a second of rising at 1.7 at most stays below 3, so following
    // the ball's height would show at once.
    Ball().Object().SetPosition({2, 50, 0});
    Frames(1);
    EXPECT_GT(Cam().Object().Position().x, 0);
    Frames(59);
    const Vec3 at = Cam().Object().Position();
    EXPECT_GT(at.x, 0.9f);
    EXPECT_LT(at.x, 1.3f);
    EXPECT_LT(at.y, 3) << "the view never jumps to the ball's height";
    EXPECT_EQ(at.z, -10);
    Frames(600);
    EXPECT_LE(Cam().Object().Position().x, 2);
    EXPECT_NEAR(Cam().Object().Position().x, 2, 0.01f);
}

TEST_F(CameraFollowerTest, ColourTimeCountsOnlyInHeldPlay) {
    Frames(120);  // idle
    EXPECT_EQ(Follower().currTime2, 0);
    hub.PlayerTouchStart();
    Frames(60);
    hub.PlayerTouchUp();
    Frames(60);  // paused
    // Of the 240 frames run, only the 60 held ones count; with idle and paused time the clock
    // would read 4.
    EXPECT_NEAR(Follower().currTime2, 1.0f, 1e-3f);
}

TEST_F(CameraFollowerTest, BandThresholdsAreStrictAndOneRowActsPerFrame) {
    hub.PlayerTouchStart();
    // 9.5, 0.5 and 10 are exact as floats, so the next frame lands right on the threshold and
    // shows that reaching it is not enough.
    Follower().currTime2 = 9.5f;
    Frames(1, 0.5f);  // exactly 10: no fade yet
    EXPECT_EQ(Follower().currTime2, 10.0f);
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_FALSE(tweens->IsTweening(Follower().Object()));
    Frames(1, 0.01f);
    EXPECT_TRUE(Follower().changedColor[1]);
    EXPECT_TRUE(tweens->IsTweening(Follower().Object()));
    Frames(18);  // the fade takes 0.6 s: half way, neither band shows
    EXPECT_FALSE(Near(Cam().BackgroundColor(), tuning::kBandBackground[0]));
    EXPECT_FALSE(Near(Cam().BackgroundColor(), tuning::kBandBackground[1]));
    Frames(42);
    EXPECT_TRUE(Near(Cam().BackgroundColor(), tuning::kBandBackground[1]));
    EXPECT_TRUE(Near(Follower().gradientSpriteRenderer->GetColor(), tuning::kBandOverlay[1]));

    // A frame that passes two thresholds starts the lower band now and the higher one next.
    Follower().currTime2 = 19.9f;
    // 19.9 + 10.2 = 30.1 is past both 20 and 30; band 1 is already flagged, so band 2 is the
    // lowest one due.
    Frames(1, 10.2f);
    EXPECT_TRUE(Follower().changedColor[2]);
    EXPECT_FALSE(Follower().changedColor[3]);
    Frames(1, 0.01f);
    EXPECT_TRUE(Follower().changedColor[3]);
}

TEST_F(CameraFollowerTest, CycleRestartsAfterNinetySecondsWithoutAFade) {
    hub.PlayerTouchStart();
    // With all eight flags set no band is due, so a change in them can only come from the restart.
    for (bool& f : Follower().changedColor) f = true;
    Follower().currTime2 = 89.99f;
    Frames(1, 0.005f);  // 89.995: nothing
    EXPECT_EQ(FlagsSet(), 8);
    Frames(1, 0.01f);  // past 90: everything cleared, no fade
    EXPECT_EQ(FlagsSet(), 0);
    // The clock goes back to exactly 0; the 0.005 s past 90 is not carried over.
    EXPECT_EQ(Follower().currTime2, 0);
    EXPECT_FALSE(tweens->IsTweening(Follower().Object()));
    Follower().currTime2 = 9.99f;
    Frames(1, 0.02f);
    EXPECT_TRUE(Follower().changedColor[1]) << "the next fade is band 0 to 1, ten seconds later";
}

TEST_F(CameraFollowerTest, InitCancelsShakesAndFades) {
    hub.LevelShieldDeplete();
    Frames(2);
    EXPECT_TRUE(tweens->IsTweening(Follower().Object()));
    hub.GameHome();
    EXPECT_FALSE(tweens->IsTweening(Follower().Object()));
    EXPECT_EQ(Follower().state, State::IDLE);
}

struct ShakeCase {
    const char* what;
    void (GameController::*raise)();
    float degrees;  // signed tilt about the view's x axis at the peak of a pass
    float pass;     // seconds
};
// GoogleTest finds this by its name and prints the case's word in messages instead of its raw
// bytes.
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.what;
}

class ShakeTest : public CameraFollowerTest, public ::testing::WithParamInterface<ShakeCase> {
protected:
    // The view's tilt in degrees, signed, about each axis.
    Vec3 Tilt() {
        Vec3 e = Follower().Object().EulerAngles();
        // Euler angles may come back as 0 to 360, so a tilt of -0.3 can read as 359.7; this turns
        // it back.
        for (int i = 0; i < 3; ++i)
            if (e[i] > 180) e[i] -= 360;
        return e;
    }
};

// Each shake tilts the view about its x axis one way, then the other, and back: twice.
TEST_P(ShakeTest, TiltsTwiceAndComesBackToRest) {
    const ShakeCase& c = GetParam();
    (hub.*c.raise)();
    for (int pass = 0; pass < 2; ++pass) {
        // A quarter, a half and a quarter make one pass: for 0.1 s the tilt is read at 0.025 s and
        // 0.075 s, its two opposite peaks, and the pass ends at 0.1 s.
        Frames(1, c.pass * 0.25f);  // the peak
        EXPECT_NEAR(Tilt().x, c.degrees, 0.03f) << "pass " << pass;
        EXPECT_NEAR(Tilt().y, 0, 1e-3f);
        Frames(1, c.pass * 0.5f);  // the other way
        EXPECT_NEAR(Tilt().x, -c.degrees, 0.03f) << "pass " << pass;
        Frames(1, c.pass * 0.25f);
    }
    // Steps a little beyond the end, so rounding in the summed quarters cannot leave the tween
    // unfinished.
    Frames(1, 0.01f);
    EXPECT_FALSE(tweens->IsTweening(Follower().Object()));
    EXPECT_NEAR(Tilt().x, 0, 1e-3f);
}

// The last argument makes each case's word part of its test name, so the words must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(Events, ShakeTest,
                         ::testing::Values(ShakeCase{"shield", &GameController::LevelShieldDeplete, 0.3f,
                                                     0.1f},
                                           ShakeCase{"wing", &GameController::LevelWingDeplete, -0.3f, 0.1f},
                                           ShakeCase{"loss", &GameController::GameOver, 0.5f, 0.12f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraFollowerTest, ContinueKeepsTheBandAndHomeGoesBackToBandZero) {
    hub.PlayerTouchStart();
    Follower().currTime2 = 25;
    // 25 is past two thresholds and one band starts per frame, so band 1 takes the first frame and
    // band 2 the second; the 60 frames after that outlast the 0.6 s fade.
    Frames(2);
    Frames(60);
    EXPECT_TRUE(Follower().changedColor[2]);
    hub.GameOver();
    EXPECT_EQ(Follower().state, State::IDLE);
    hub.GameContinue();
    EXPECT_EQ(Cam().Object().Position(), Vec3(0, 0, -10));
    EXPECT_TRUE(Follower().changedColor[2]);
    // 62 frames add about 1.03 s to 25, and no frame runs after the loss.
    EXPECT_NEAR(Follower().currTime2, 26, 0.1f);
    EXPECT_TRUE(Near(Cam().BackgroundColor(), tuning::kBandBackground[2]));
    hub.GameHome();
    // Compared exactly and with no frame in between: going home sets the colour at once rather
    // than fading to it.
    EXPECT_EQ(Cam().BackgroundColor(), tuning::kBandBackground[0]);
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_EQ(Follower().currTime2, 0);
}

}  // namespace
}  // namespace zentrak
