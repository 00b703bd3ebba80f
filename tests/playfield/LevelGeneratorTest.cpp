#include <gtest/gtest.h>

#include <set>

#include "PlayfieldFixture.h"
#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "playfield/LevelCoin.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelItem.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

class LevelGeneratorTest : public test::PlayfieldFixture {
protected:
    // Puts the ball (idle: it stays where it is put) at height y and runs one frame.
    void BallAt(float y) {
        Ball().Object().SetPosition({0, y, 0});
        Frames(1);
    }
    static std::string TemplateOf(const SceneObject* copy) { return copy->Name().substr(6); }  // "Level_"
};

TEST_F(LevelGeneratorTest, FreshLevelLaysStartThenTemplatesOneOrTwoFourOrFiveSevenOrEight) {
    std::set<std::string> seen;
    size_t roots = 0;
    Build();
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        random.Seed(seed);
        hub.GameContinue();  // a continue always builds a fresh level
        Frames(1);           // the old copies go at the end of the frame
        const LevelGenerator& g = Generator();
        ASSERT_NE(g.startLevelItem, nullptr);
        EXPECT_FLOAT_EQ(g.startLevelItem->Position().y, -3);
        ASSERT_EQ(g.liveLevelItems.size(), 3u);
        EXPECT_FLOAT_EQ(g.liveLevelItems[0]->Position().y, -3 + 9 - 0.1f);
        const std::set<std::string> allowed[3] = {{"line1", "line2"}, {"line4", "line5"}, {"line7", "line8"}};
        for (int i = 0; i < 3; ++i) {
            const std::string name = TemplateOf(g.liveLevelItems[i]);
            EXPECT_TRUE(allowed[i].count(name)) << "pick " << i << " was " << name;
            seen.insert(name);
        }
        EXPECT_EQ(g.currLevelItems.size(), 5u);
        if (seed == 1) roots = scene->RootCount();
        EXPECT_EQ(scene->RootCount(), roots) << "the old copies are gone";
    }
    EXPECT_EQ(seen.size(), 6u) << "both choices of every pick come up";
    EXPECT_TRUE(Log::Contains("Total Level: 8"));
}

TEST_F(LevelGeneratorTest, PieceReportsAtExactlyTenUnitsAboveItsTop) {
    Build();
    const LevelGenerator& g = Generator();
    SceneObject* start = g.startLevelItem;
    TakeEvents();
    BallAt(-3 + 9 + 9.99f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(start->ActiveSelf());
    BallAt(-3 + 9 + 10);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"OnLevelItemUpdate"});
    EXPECT_FALSE(start->ActiveSelf()) << "taken back in the same frame";
    EXPECT_EQ(g.liveLevelItems.size(), 4u);
    BallAt(-3 + 9 + 10.5f);
    EXPECT_TRUE(TakeEvents().empty()) << "a piece reports once per placement";
}

TEST_F(LevelGeneratorTest, RecyclingKeepsFourLivePiecesAndNeverLaysThePassedOneNext) {
    Build();
    const LevelGenerator& g = Generator();
    int reports = 0;
    for (float y = 0; y < 600; y += 0.25f) {
        SceneObject* lowest = g.liveLevelItems.empty() ? nullptr : g.liveLevelItems.front();
        const size_t before = g.liveLevelItems.size();
        BallAt(y);
        if (g.liveLevelItems.size() == 4 && before == 4 && g.liveLevelItems.front() != lowest) {
            ++reports;
            EXPECT_NE(g.liveLevelItems.back(), lowest) << "the passed piece was laid straight back";
            EXPECT_FALSE(lowest->ActiveSelf());
        }
        if (y > 16) {
            ASSERT_EQ(g.liveLevelItems.size(), 4u) << "at y " << y;
        }
        ASSERT_EQ(g.liveLevelItems.size() + g.currLevelItems.size(), 8u);
    }
    EXPECT_GT(reports, 40);
    // Each laid piece sits on the one below it, overlapping by 0.1.
    for (size_t i = 1; i < g.liveLevelItems.size(); ++i) {
        const SceneObject* below = g.liveLevelItems[i - 1];
        EXPECT_FLOAT_EQ(g.liveLevelItems[i]->Position().y,
                        below->Position().y + below->GetComponent<LevelItem>()->getHeight() - 0.1f);
    }
}

// Every coin of a spare is collected; each piece laid afterwards shows about half its coins again.
TEST_F(LevelGeneratorTest, CoinsAreRerolledEachTimeAPieceIsLaid) {
    Build();
    const LevelGenerator& g = Generator();
    int shownAgain = 0, hiddenAgain = 0;
    const SceneObject* top = g.liveLevelItems.back();
    for (float y = 0; y < 400; y += 0.25f) {
        for (SceneObject* spare : g.currLevelItems) {
            for (LevelCoin* coin : spare->GetComponent<LevelItem>()->levelCoins) coin->Hide();
        }
        BallAt(y);
        if (g.liveLevelItems.back() == top) continue;
        top = g.liveLevelItems.back();  // just laid
        for (LevelCoin* coin : top->GetComponent<LevelItem>()->levelCoins) {
            (coin->Object().ActiveSelf() ? shownAgain : hiddenAgain)++;
        }
    }
    EXPECT_GT(shownAgain, 15);
    EXPECT_GT(hiddenAgain, 15);
}

// The next piece is drawn from the spares: what follows a piece changes from lay to lay, and no
// spare is left out.
TEST_F(LevelGeneratorTest, TheChainIsDrawnNotACycle) {
    Build();
    const LevelGenerator& g = Generator();
    std::set<std::pair<std::string, std::string>> followers;
    std::set<std::string> laid;
    const SceneObject* top = g.liveLevelItems.back();
    for (float y = 0; y < 1000; y += 0.5f) {
        BallAt(y);
        if (g.liveLevelItems.back() == top) continue;
        followers.insert({TemplateOf(top), TemplateOf(g.liveLevelItems.back())});
        top = g.liveLevelItems.back();
        laid.insert(TemplateOf(top));
    }
    const size_t templates = g.liveLevelItems.size() + g.currLevelItems.size();
    EXPECT_EQ(laid.size(), templates);
    EXPECT_GT(followers.size(), 2 * templates) << "each piece is followed by one of several";
}

TEST_F(LevelGeneratorTest, FreshLevelOnlyWhenDue) {
    Build();
    LevelGenerator& g = Generator();
    SceneObject* first = g.startLevelItem;
    hub.GameHome();  // home twice without a run: the level stays
    EXPECT_EQ(g.startLevelItem, first);
    hub.GameStart();  // a start plays on the level laid at home
    EXPECT_EQ(g.startLevelItem, first);
    BallAt(40);          // the chain has moved on
    hub.GameContinue();  // a continue builds afresh from y = -3
    ASSERT_NE(g.startLevelItem, first);
    EXPECT_FLOAT_EQ(g.startLevelItem->Position().y, -3);
    EXPECT_TRUE(g.startLevelItem->ActiveSelf());
    EXPECT_EQ(g.liveLevelItems.size(), 3u);
    SceneObject* second = g.startLevelItem;
    hub.GameStart();  // a start after a continue, no home between: fresh again
    EXPECT_NE(g.startLevelItem, second);
}

// Fewer line pieces than the first three picks need: the chain is shorter, nothing breaks.
TEST_F(LevelGeneratorTest, TooFewLinePiecesLayWhatThereIs) {
    auto lines = LinePieces();
    lines.resize(3);
    Build(StartPiece(), lines);
    EXPECT_TRUE(Log::Contains("Total Level: 3"));
    EXPECT_EQ(Generator().liveLevelItems.size(), 1u);
    BallAt(100);
    EXPECT_LE(Generator().liveLevelItems.size(), 3u);
}

}  // namespace
}  // namespace zentrak
