#include <gtest/gtest.h>

#include <memory>

#include "app/HumanPlayer.h"
#include "app/PlayfieldRig.h"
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

    void Start(const std::string& file, uint32_t seed) {
        std::string error;
        const LevelPieceRef piece = LevelPieceLoader::LoadFile(LevelsDir() + "/" + file, error);
        ASSERT_TRUE(piece) << error;
        LevelPieceSet set = LevelPieceLoader::LoadDirectory(LevelsDir());
        set.lines.assign(8, piece);
        rig_ = std::make_unique<PlayfieldRig>(set, seed);
        rig_->Playfield().SetAutopilot(false, rig_->Input(), seed);
        human_ = std::make_unique<HumanPlayer>(rig_->GetScene(), rig_->Input(), seed);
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

TEST_F(HumanPlayerTest, ReactionTimeIsDrawnPerPlayerWithinAPersonsRange) {
    float lowest = 1, highest = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Start("01_straight.xml", seed);
        const float reaction = human_->ReactionTime();
        EXPECT_GE(reaction, HumanPlayer::MIN_REACTION - 1e-4f);
        EXPECT_LE(reaction, HumanPlayer::MAX_REACTION + 1e-4f);
        lowest = std::min(lowest, reaction);
        highest = std::max(highest, reaction);
        TearDown();
    }
    EXPECT_LT(highest - lowest, HumanPlayer::MAX_REACTION - HumanPlayer::MIN_REACTION + 1e-4f);
    EXPECT_GT(highest - lowest, 0.05f) << "the same reaction time for every seed";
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
    EXPECT_GT(fastest, 0.6f * HumanPlayer::MAX_SPEED) << "it never flicked across a break";
    EXPECT_LE(fastest, HumanPlayer::MAX_SPEED * 1.01f);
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
