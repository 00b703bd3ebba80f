// The world's origin moves up with the climb: at SHIFT_AT units the view, the ball and the
// laid pieces all move down by exactly that much, between two steps of a held run, and the run
// goes on as if nothing had happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayfieldFixture.h"
#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "playfield/CameraFollower.h"
#include "playfield/LevelGenerator.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

class WorldShiftTest : public test::PlayfieldFixture {
protected:
    // The live pieces' heights, bottom to top.
    std::vector<float> PiecesFromBall() {
        std::vector<float> ys;
        for (const SceneObject* piece : Generator().liveLevelItems) ys.push_back(piece->Position().y);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
};

TEST_F(WorldShiftTest, EverythingMovesDownByExactlyTheShiftBetweenTwoSteps) {
    Build();
    StartRun();
    TakeEvents();
    const float shift = float(CameraFollower::SHIFT_AT);
    int shifts = 0;
    for (int frame = 0; frame < 45'000 && shifts < 1; ++frame) {
        const float cameraBefore = Follower().Object().Position().y;
        const Vec3 ballBefore = Ball().Object().Position();
        const Vec3 nextBefore = Generator().currLevelItemPos;
        const std::vector<float> piecesBefore = PiecesFromBall();
        const std::vector<SceneObject*> liveBefore = Generator().liveLevelItems;
        Frames(1);
        ASSERT_EQ(Ball().state, Player::State::PLAY) << "frame " << frame;
        const float cameraAfter = Follower().Object().Position().y;
        if (cameraAfter >= cameraBefore) {
            EXPECT_LT(cameraAfter, shift) << "the origin moves once the view reaches " << shift;
            continue;
        }
        ++shifts;
        SCOPED_TRACE("shift " + std::to_string(shifts));
        EXPECT_EQ(Follower().originY, int64_t(shifts) * CameraFollower::SHIFT_AT);
        // Within the step the view climbed as ever, then it and all else moved down by the shift.
        EXPECT_NEAR(cameraAfter + shift - cameraBefore, 1.7f / 60, 1e-3f);
        EXPECT_NEAR(Ball().Object().Position().y + shift - ballBefore.y, 1.7f / 60, 1e-3f);
        EXPECT_EQ(Ball().position, Ball().Object().Position());
        // The chain, exactly as it was (a laid piece may have been swapped on top in this step).
        const std::vector<float> pieces = PiecesFromBall();
        const bool swapped = Generator().liveLevelItems != liveBefore;
        if (!swapped) {
            ASSERT_EQ(pieces.size(), piecesBefore.size());
            for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i] + shift, piecesBefore[i]) << i;
            // The next piece goes exactly where it would have.
            EXPECT_EQ(Generator().currLevelItemPos.y - pieces.back(), nextBefore.y - piecesBefore.back());
        }
        EXPECT_GT(Generator().currLevelItemPos.y, Ball().Object().Position().y);
        // Nothing was touched or left by the move: the ball stays on the line, its contacts as they were.
        const std::vector<std::string> events = TakeEvents();
        EXPECT_NE(std::find(events.begin(), events.end(), "OnWorldShift"), events.end());
        for (const std::string& e : events)
            EXPECT_TRUE(e == "OnWorldShift" || e == "OnLevelItemUpdate" || e == "OnLevelCoinCollect") << e;
    }
    EXPECT_EQ(shifts, 1);

    // A new run starts from the origin again.
    hub.GameContinue();
    Frames(1);
    EXPECT_EQ(Follower().originY, 0);
    EXPECT_EQ(Follower().Object().Position().y, 0);
}

}  // namespace
}  // namespace zentrak
