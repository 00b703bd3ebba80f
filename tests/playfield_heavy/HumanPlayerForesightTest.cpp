#include <gtest/gtest.h>

#include <string>

#include "app/bots/PieceChecker.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// A bar wider than the line strokes across it. Slow, it can be dodged by watching it; fast, the
// line is clear only for moments that come and go quicker than a person reacts, so only a player
// that knows where the bar will be (the autopilot) gets past.
LevelPieceRef SweepingBar(int degreesPerSecond) {
    const std::string text =
        "<piece name=\"sweeping_bar\" kind=\"line\"><floor width=\"1.2\"><line points=\"0,0 0,10\"/></floor>"
        "<obstacle name=\"bar\" shape=\"box\" x=\"0\" y=\"5\" width=\"2.0\" height=\"0.3\">"
        "<motion moving=\"true\" movingSpeed=\"" +
        std::to_string(degreesPerSecond) + "\" movingRange=\"1.3\"/></obstacle></piece>";
    std::string error;
    LevelPieceRef piece = LevelPieceLoader::Parse(text, "sweeping_bar.xml", error);
    EXPECT_TRUE(piece) << error;
    return piece;
}

TEST(HumanPlayerForesightTest, PassesWhatItCanSeeComingAndFailsWhatNeedsForesight) {
    struct Case {
        int speed;       // of the bar's stroke, degrees per second
        int humanLeast;  // of 10 tries
        int humanMost;
        int autopilotLeast;
    };
    const Case cases[] = {
        {30, 9, 10, 9},  // watchable: it is slow enough to see where it is going
        {200, 0, 0, 9},  // only foresight gets past
    };
    test::ResetGlobals();
    std::string error;
    const LevelPieceRef start =
        LevelPieceLoader::LoadFile(std::string(ZENTRAK_ASSETS_DIR) + "/levels/00_start.xml", error);
    ASSERT_TRUE(start) << error;
    for (const Case& c : cases) {
        const LevelPieceRef bar = SweepingBar(c.speed);
        ASSERT_TRUE(bar);
        const int human = PieceChecker::Passes(start, bar, 10, 11, PieceChecker::Pilot::Human);
        const int autopilot = PieceChecker::Passes(start, bar, 10, 11, PieceChecker::Pilot::Autopilot);
        EXPECT_GE(human, c.humanLeast) << "bar at " << c.speed;
        EXPECT_LE(human, c.humanMost) << "bar at " << c.speed;
        EXPECT_GE(autopilot, c.autopilotLeast) << "bar at " << c.speed;
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
