// A run held for hours: the view climbs tens of thousands of units, and the ball and the line are
// drawn as in the run's first minute (32-bit world coordinates would have lost the ball's place by
// then; the world's origin moves up with the climb instead).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string_view>

#include "app/bots/Autopilot.h"
#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/sdl/OffscreenTarget.h"
#include "playfield/CameraFollower.h"
#include "playfield/Player.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

LevelPieceRef Parse(const std::string& xml) {
    std::string error;
    LevelPieceRef piece = LevelPieceLoader::Parse(xml, "piece.xml", error);
    EXPECT_TRUE(piece) << error;
    return piece;
}

// A straight line and nothing on it: a finger held still keeps the ball on it for ever.
std::shared_future<LevelPieceSet> StraightPieces() {
    LevelPieceSet set;
    set.start =
        Parse("<piece name=\"start\" kind=\"start\"><floor><line points=\"0,0 0,9\"/></floor></piece>");
    for (int i = 1; i <= 8; ++i)
        set.lines.push_back(Parse("<piece name=\"line" + std::to_string(i) +
                                  "\" kind=\"line\"><floor><line points=\"0,0 0,10\"/></floor></piece>"));
    std::promise<LevelPieceSet> ready;
    ready.set_value(std::move(set));
    return ready.get_future().share();
}

struct Drawn {
    int corePixels = 0;  // in the core's colour
    Vec2 coreCentre{0, 0};
    float lineRows = 0;  // share of the rows below the score where the line's middle is bright
};

Drawn Look(const SDL_Surface& s) {
    Drawn d;
    const auto pixel = [&](int x, int y) {
        return static_cast<const Uint8*>(s.pixels) + y * s.pitch + 4 * x;
    };
    const Color core = Player::coreColor0;
    const int want[3] = {int(std::lround(core.r * 255)), int(std::lround(core.g * 255)),
                         int(std::lround(core.b * 255))};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const Uint8* p = pixel(x, y);
            if (std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 &&
                std::abs(p[2] - want[2]) <= 2) {
                ++d.corePixels;
                d.coreCentre += Vec2(float(x), float(y));
            }
        }
    if (d.corePixels > 0) d.coreCentre /= float(d.corePixels);
    int bright = 0, rows = 0;
    for (int y = 260; y < s.h; ++y) {
        if (std::fabs(float(y) - d.coreCentre.y) < 60) continue;  // the ball and its glow
        const Uint8* p = pixel(s.w / 2 + 30, y);                  // beside the ball's trail
        ++rows;
        bright += std::min({p[0], p[1], p[2]}) > 200;
    }
    d.lineRows = float(bright) / float(rows);
    return d;
}

TEST(LongClimbTest, ARunHeldPastAMillionStepsIsDrawnAsInItsFirstMinute) {
    test::ResetGlobals();
    {
        GameWorldOptions options;
        options.pieces = StraightPieces();
        GameWorld world(options);
        world.Build();
        for (int i = 0; i < 240; ++i) world.Tick();
        Player& ball = *world.Playfield().GetPlayer();
        const CameraFollower& view = *world.Playfield().GetCamera();
        const Camera& camera = world.GetScene().Registry().Get<Camera>();
        world.Input().Push(1, PointerPhase::Down, camera.WorldToScreen(ball.Object().Position()));
        world.Tick();
        ASSERT_EQ(ball.state, Player::State::PLAY);

        DemoScreenshot shooter;
        int64_t step = 0;
        float firstOffset = 0;  // of the ball below the view's centre, in the first minute
        double firstClimb = 0;
        for (const int64_t at : {int64_t(3600), int64_t(1'000'020), int64_t(1'000'200)}) {
            SCOPED_TRACE("step " + std::to_string(at));
            for (; step < at; ++step) world.Tick();
            ASSERT_EQ(ball.state, Player::State::PLAY);
            // Small coordinates, however far the climb: the origin moves up in whole steps.
            const Vec3 p = ball.Object().Position();
            const float cameraY = view.Object().Position().y;
            EXPECT_LT(std::fabs(p.y), float(CameraFollower::SHIFT_AT) + 2);
            EXPECT_LT(std::fabs(cameraY), float(CameraFollower::SHIFT_AT) + 2);
            const double climb = double(p.y) + double(view.originY);
            if (at == 3600) {
                firstOffset = cameraY - p.y;
                firstClimb = climb;
            } else {
                EXPECT_NEAR(cameraY - p.y, firstOffset, 1e-3f) << "the ball keeps its place in the view";
                EXPECT_NEAR(climb - firstClimb, 1.7 * double(at - 3600) / 60.0, 1e-3 * double(at) / 60.0);
            }

            ASSERT_TRUE(shooter.Draw(world));
            const Drawn d = Look(*shooter.Target().Surface());
            // The core: a disc of its scale's radius, where the camera puts the ball (pixel
            // centres lie half a pixel into each pixel).
            const float radius =
                0.5f * ball.playerCore->LocalScale().x * kCanvasHeight / (2 * camera.OrthographicSize());
            const float area = 3.14159265f * radius * radius;
            EXPECT_NEAR(float(d.corePixels), area, 2 * 3.14159265f * radius + 4);
            const Vec2 expected = camera.WorldToScreen(p);
            EXPECT_NEAR(d.coreCentre.x + 0.5f, expected.x, 0.25f);
            EXPECT_NEAR(d.coreCentre.y + 0.5f, expected.y, 0.25f);
            // The line, whole from the bottom of the view to the top.
            EXPECT_GT(d.lineRows, 0.99f);
        }
        EXPECT_GT(view.originY, 25'000);
    }
    test::ResetGlobals();
}

int liftedFingers = 0;
void CountLifts(const char* event, const char*) {
    if (std::string_view(event) == "OnPlayerTouchUp") ++liftedFingers;
}

// The autopilot keeps what it holds in world units (where it puts the ball) with the origin: it
// never loses its grip when the origin moves.
TEST(LongClimbTest, TheAutopilotHoldsOnAcrossOriginMoves) {
    test::ResetGlobals();
    liftedFingers = 0;
    {
        GameWorldOptions options;
        options.pieces = StraightPieces();
        options.onRaise = &CountLifts;
        GameWorld world(options);
        world.Build();
        world.Playfield().SetAutopilot(true, world.Input(), 3);
        const Autopilot& bot = *world.Playfield().GetAutopilot();
        const CameraFollower& view = *world.Playfield().GetCamera();
        const int64_t shiftsWanted = 2;
        for (int64_t i = 0; i < 100'000 && view.originY < shiftsWanted * CameraFollower::SHIFT_AT; ++i)
            world.Tick();
        EXPECT_EQ(view.originY, shiftsWanted * CameraFollower::SHIFT_AT);
        EXPECT_EQ(bot.GetStats().losses, 0) << bot.Summary();
        EXPECT_EQ(liftedFingers, 0);
        EXPECT_EQ(bot.GetStats().runs, 1) << bot.Summary();
        EXPECT_GT(bot.GetStats().bestHeight, float(shiftsWanted * CameraFollower::SHIFT_AT) - 5)
            << bot.Summary();
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
