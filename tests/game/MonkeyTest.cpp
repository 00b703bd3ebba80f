// A careless player: random taps on whatever can be tapped, the back key, touches on the ball that
// are held a while and dragged off the line, videos watched or not, clock jumps. Whatever the
// order, the game keeps its rules: a loss always decides what comes next, one continue per run,
// Ready only on a bare home screen, the coin total never below zero.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"
#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

class MonkeyTest : public test::GameFlowFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    void CheckRules() {
        const Player& ball = *World().GetScene().FindWithTag("Player")->GetComponent<Player>();
        if (ball.state == Player::State::PAUSE) {
            EXPECT_TRUE(Shown("HomePanel")) << "ready without the home screen";
            EXPECT_FALSE(Shown("HelpPanel")) << "ready under the help page";
            EXPECT_FALSE(Shown("BonusPanel")) << "ready under the bonus screen";
            EXPECT_FALSE(Shown("ExitPanel")) << "ready under the exit dialog";
            if (HasFailure()) {
                const Events j = Journal();
                for (size_t i = j.size() > 12 ? j.size() - 12 : 0; i < j.size(); ++i) ADD_FAILURE() << j[i];
            }
        }
        EXPECT_GE(Data().GetTotalCoin(), 0);
    }

    // Over the whole journal: every loss decides at once; a run continues once at most.
    void CheckJournal() {
        const Events j = Journal({"OnGameStart", "OnGameOver", "OnGameContinue", "OnGameContinueCoin",
                                  "OnGameContinueVideo", "OnGameResult", "OnGameHome"});
        int continues = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            if (j[i] == "OnGameStart") continues = 0;
            if (j[i] == "OnGameContinue") {
                EXPECT_LE(++continues, 1) << "at event " << i;
            }
            if (j[i] != "OnGameOver") continue;
            ASSERT_LT(i + 1, j.size());
            const std::string& next = j[i + 1];
            EXPECT_TRUE(next == "OnGameContinueCoin" || next == "OnGameContinueVideo" ||
                        next == "OnGameResult")
                << "a loss followed by " << next;
            if (continues > 0) {
                EXPECT_EQ(next, "OnGameResult") << "a second offer in one run";
            }
        }
    }
};

TEST_P(MonkeyTest, KeepsTheRulesOfTheGame) {
    ReachReady({.coins = 45});
    Random dice(GetParam());
    int heldFrames = 0;
    for (int frame = 0; frame < 4000 && !HasFailure(); ++frame) {
        if (heldFrames > 0) {
            // Ride a while, then drag off the line.
            MoveFinger(--heldFrames < 20 ? Vec2(30, 0) : Vec2(0, 0));
            if (heldFrames == 0) LiftFinger();
            continue;
        }
        const int roll = dice.Range(0, 1000);
        if (roll < 50) {
            const auto controls = TappableControls();
            if (!controls.empty()) TapControl(*controls[dice.Range(0, static_cast<int>(controls.size()))]);
        } else if (roll < 62) {
            Back();
        } else if (roll < 75) {
            TouchBall();
            heldFrames = dice.Range(10, 300);
        } else if (roll < 80) {
            World().Shop().Ads().Finish();
            Frame();
        } else if (roll < 82) {
            AdvanceClock(dice.Range(0, 4 * 3600));
            Frame();
        } else {
            Frame();
        }
        CheckRules();
    }
    CheckJournal();
    EXPECT_GE(Count("OnGameOver"), 2) << "the monkey played";
}

INSTANTIATE_TEST_SUITE_P(Game, MonkeyTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace zentrak
