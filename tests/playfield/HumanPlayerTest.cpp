#include <gtest/gtest.h>

#include <memory>

#include "app/bots/HumanPlayer.h"
#include "app/world/PlayfieldRig.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

std::string LevelsDir() {
    return std::string(ZENTRAK_ASSETS_DIR) + "/levels";
}

// A rig whose line is made of one shipped piece, played by the human-like player instead of the
// autopilot; every finger event the player pushes is seen before the frame takes it.
class HumanPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetGlobals(); }
    void TearDown() override {
        human_.reset();
        rig_.reset();
        test::ResetGlobals();
    }

    void Start(const std::string& file, uint32_t seed, const HumanPlayer::Limits& limits = {}) {
        std::string error;
        const LevelPieceRef piece = LevelPieceLoader::LoadFile(LevelsDir() + "/" + file, error);
        ASSERT_TRUE(piece) << error;
        LevelPieceSet set = LevelPieceLoader::LoadDirectory(LevelsDir());
        set.lines.assign(8, piece);
        rig_ = std::make_unique<PlayfieldRig>(set, seed);
        rig_->Playfield().SetAutopilot(false, rig_->Input(), seed);
        human_ = std::make_unique<HumanPlayer>(rig_->GetScene(), rig_->Input(), seed, limits);
    }

    // One frame; calls see(event, world units per canvas pixel) for each of the player's events.
    template <typename See>
    void Tick(See see) {
        rig_->Drive();
        human_->Drive();
        const Camera& camera = *Services::Find<Camera>();
        const float unitsPerPixel = 2 * camera.OrthographicSize() / kCanvasHeight;
        for (const PointerEvent& e : rig_->Input().Events())
            if (e.finger == HumanPlayer::FINGER) see(e, unitsPerPixel);
        rig_->Step();
    }
    void Tick() {
        Tick([](const PointerEvent&, float) {});
    }

    Player& Ball() { return *rig_->Playfield().GetPlayer(); }

    std::unique_ptr<PlayfieldRig> rig_;
    std::unique_ptr<HumanPlayer> human_;
};

// The player reacts as late as it is asked to, and however late that is, its memory reaches back
// far enough to judge how fast what it sees moves (here: the sliding door of a narrow line).
TEST_F(HumanPlayerTest, JudgesSpeedsAtAnyReactionTime) {
    for (const float reaction : {0.15f, 0.3f, 0.45f, 1.0f}) {
        SCOPED_TRACE(reaction);
        Start("29_narrow_door.xml", 3, {.reaction = reaction});
        EXPECT_NEAR(human_->ReactionTime(), reaction, 0.5f / 60);
        float seen = 0;
        for (int f = 0; f < 60 * 12 && !human_->Finished(); ++f) {
            Tick();
            seen = std::max(seen, human_->FastestSeen());
        }
        EXPECT_GT(seen, 0.1f) << "the door was never seen to move";
        TearDown();
    }
}

// Over a piece with breaks it has to flick the ball across, the finger never moves faster than a
// person's, nor gains speed faster, even on the frames it pushes hardest.
TEST_F(HumanPlayerTest, FingerKeepsToItsTopSpeedAndAcceleration) {
    Start("10_double_break.xml", 3);
    Vec2 last{-1, -1};
    float lastSpeed = 0, fastest = 0, hardest = 0;
    int moves = 0;
    for (int f = 0; f < 60 * 20 && !human_->Finished(); ++f) {
        Tick([&](const PointerEvent& e, float unitsPerPixel) {
            if (e.phase == PointerPhase::Move && last.x >= 0) {
                const float speed = glm::length(e.position - last) * unitsPerPixel * 60;
                fastest = std::max(fastest, speed);
                hardest = std::max(hardest, (speed - lastSpeed) * 60);
                lastSpeed = speed;
                ++moves;
            }
            last = e.position;
        });
    }
    ASSERT_GT(moves, 600);
    const float top = HumanPlayer::Limits{}.fingerSpeed;
    EXPECT_GT(fastest, 0.6f * top) << "it never flicked across a break";
    EXPECT_LE(fastest, top * 1.01f);
    EXPECT_LE(hardest, HumanPlayer::MAX_ACCEL * 1.05f);
}

// The ball is pulled from under the finger mid-run: the player lets go and never takes hold
// again, though the ball is still in play.
TEST_F(HumanPlayerTest, TakesHoldOncePerRun) {
    Start("01_straight.xml", 5);
    int downs = 0, ups = 0;
    auto count = [&](const PointerEvent& e, float) {
        downs += e.phase == PointerPhase::Down;
        ups += e.phase == PointerPhase::Up;
    };
    for (int f = 0; f < 240; ++f) Tick(count);
    ASSERT_EQ(Ball().state, Player::State::PLAY);
    ASSERT_EQ(downs, 1);
    ASSERT_FALSE(human_->Finished());
    Ball().position.y += 1.5f;  // along the line, so it stays on the floor
    Ball().Object().SetPosition(Ball().position);
    for (int f = 0; f < 240; ++f) Tick(count);
    EXPECT_TRUE(human_->Finished());
    EXPECT_EQ(Ball().state, Player::State::PLAY);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace zentrak
