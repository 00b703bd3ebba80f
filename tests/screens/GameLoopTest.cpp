#include <string>
#include <vector>

#include "app/world/GameWorld.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/GamePanel.h"
#include "support/GameTest.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

std::vector<std::string> journal;
void Record(const char* event, const char* payload) {
    journal.emplace_back(*payload ? std::string(event) + ":" + payload : std::string(event));
}

// The assembled game, screens and shops together. Until a ball exists the run's touches and its
// loss are raised on the hub as the ball would raise them.
class GameLoopTest : public test::GameTest {
protected:
    GameLoopTest() {
        journal.clear();
        world.Store().SetInt("coin", 30);
        world.Build();
        world.Hub().SetRaiseObserver(&Record);
    }

    void Seconds(float s) {
        for (int i = static_cast<int>(s * 60 + 0.5f); i > 0; --i) world.Tick();
    }
    void Tap(const std::string& name) {
        Selectable* control = world.Ui().FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->Object().ActiveInHierarchy()) << name;
        const Vec2 at = control->Rect()->WorldRect().Center();
        world.Input().Push(31, PointerPhase::Down, at);
        world.Input().Push(31, PointerPhase::Up, at);
        world.Tick();
    }
    bool Shown(const char* panel) {
        SceneObject* o = world.GetScene().FindByName(panel);
        return o && o->ActiveInHierarchy();
    }
    bool Saw(const std::string& event) {
        return std::find(journal.begin(), journal.end(), event) != journal.end();
    }
    std::string Label(const std::string& name) { return world.Ui().FindLabel(name)->Text(); }
    GamePanel& Hud() { return *world.GetScene().FindByName("GamePanel")->GetComponent<GamePanel>(); }
    void Hold(int points) {
        world.Hub().PlayerTouchStart();
        const int target = Hud().score + points;
        while (Hud().score < target) world.Tick();
        world.Hub().PlayerTouchUp();
    }

    GameWorld world;
};

TEST_F(GameLoopTest, HomeRunContinueLossResultAndTheFirstRealOffer) {
    // Home: the first check makes the placeholder offer, so the ball becomes ready.
    Seconds(0.5f);
    EXPECT_TRUE(Saw("OnGameHome"));
    EXPECT_TRUE(Saw("OnGameReady"));
    EXPECT_FALSE(Saw("OnGameBonus"));
    EXPECT_TRUE(Shown("HomePanel"));
    EXPECT_EQ(Label("CoinPanel/coinText"), " x 30");

    // A run of 31 points with 30 coins: the coin offer.
    world.Hub().GameStart();
    world.Hub().PlayerTouchStart();
    Seconds(0.5f);
    EXPECT_FALSE(Shown("HomePanel"));
    EXPECT_FALSE(Shown("CoinPanel"));
    Hold(29);
    world.Hub().GameOver();
    EXPECT_TRUE(Saw("OnGameContinueCoin"));
    Seconds(0.9f);
    journal.clear();
    Tap("ContinuePanel/coinButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTotalCoinSet:0", "OnGameContinue"}));

    // Going on, a few more points, the second loss: straight to the result.
    Seconds(0.5f);
    Hold(5);
    journal.clear();
    world.Hub().GameOver();
    EXPECT_EQ(journal.back(), "OnGameResult");
    const int score = Hud().score;
    EXPECT_EQ(score, 36);
    Seconds(1.7f);
    EXPECT_EQ(Label("ResultPanel/scoreText"), world.Texts().GetText("score") + ": 36");
    EXPECT_EQ(world.Data().GetBestScore(), 36);

    // Retry: home again; the placeholder has ended, so the first real offer (free) opens.
    journal.clear();
    Tap("ResultPanel/retryButton");
    Seconds(0.5f);
    EXPECT_TRUE(Shown("HomePanel"));
    EXPECT_TRUE(Saw("OnGameBonus"));
    EXPECT_FALSE(Saw("OnGameReady"));
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("BonusPanel"));
    const BonusData& offer = world.Data().GetBonusData();
    EXPECT_EQ(offer.type, GameData::BONUS_FREE);
    EXPECT_TRUE(Saw("OnBonusCoin:" + std::to_string(offer.coin)));
    Seconds(1.0f);
    journal.clear();
    Tap("BonusPanel/closeButton");
    Seconds(0.5f);
    EXPECT_TRUE(Saw("OnGameResume"));
    EXPECT_EQ(world.Data().GetTotalCoin(), offer.coin);
    Seconds(0.6f);
    EXPECT_EQ(Label("CoinPanel/coinText"), " x " + std::to_string(offer.coin));
}

// What the touch-gesture service reports (the ball's only way to feel a finger).
struct GestureLog {
    std::vector<int> starts, ups, drags;
    void OnTouchStart(const TouchReport& r) { starts.push_back(r.finger); }
    void OnTouchUp(const TouchReport& r) { ups.push_back(r.finger); }
    void OnDrag(const TouchReport& r) { drags.push_back(r.finger); }
};

TEST_F(GameLoopTest, TouchOnAWidgetIsTakenBeforeThePlayFieldSeesIt) {
    GestureLog gestures;
    world.Touches().OnTouchStart.Subscribe<&GestureLog::OnTouchStart>(&gestures);
    world.Touches().OnTouchUp.Subscribe<&GestureLog::OnTouchUp>(&gestures);
    world.Touches().OnDrag.Subscribe<&GestureLog::OnDrag>(&gestures);
    Seconds(0.5f);
    Selectable* shop = world.Ui().FindControl("HomePanel/shopButton");
    const Vec2 onButton = shop->Rect()->WorldRect().Center();
    world.Input().Push(0, PointerPhase::Down, onButton);
    world.Input().Push(1, PointerPhase::Down, {360, 700});  // open sky over the ball's start
    world.Tick();
    // Cleared after the frame; the flags are read through the held fingers.
    EXPECT_TRUE(world.Input().IsHeldByUi(0));
    EXPECT_FALSE(world.Input().IsHeldByUi(1));
    world.Input().Push(0, PointerPhase::Move, {360, 700});  // dragged off the button onto the field
    world.Input().Push(1, PointerPhase::Move, {300, 650});
    world.Tick();
    world.Input().Push(0, PointerPhase::Up, onButton);
    world.Input().Push(1, PointerPhase::Up, {360, 700});
    world.Tick();
    EXPECT_FALSE(world.Input().IsHeldByUi(0));
    EXPECT_TRUE(Saw("OnGameShop"));
    EXPECT_EQ(gestures.starts, std::vector<int>{1});
    EXPECT_EQ(gestures.drags, std::vector<int>{1});
    EXPECT_EQ(gestures.ups, std::vector<int>{1});
    world.Touches().OnTouchStart.Unsubscribe<&GestureLog::OnTouchStart>(&gestures);
    world.Touches().OnTouchUp.Unsubscribe<&GestureLog::OnTouchUp>(&gestures);
    world.Touches().OnDrag.Unsubscribe<&GestureLog::OnDrag>(&gestures);
}

TEST_F(GameLoopTest, PageOverTheBallKeepsItsTouchesFromTheBall) {
    Seconds(0.5f);
    ASSERT_TRUE(Saw("OnGameReady"));
    SceneObject* ball = world.GetScene().FindWithTag("Player");
    ASSERT_NE(ball, nullptr);
    const Vec2 onBall = world.GetScene().Registry().Get<Camera>().WorldToScreen(ball->Position());
    const auto press = [&] {
        world.Input().Push(0, PointerPhase::Down, onBall);
        world.Tick();
        world.Input().Push(0, PointerPhase::Up, onBall);
        world.Tick();
    };

    // The help page opens over a ball that still waits for its touch.
    Tap("HomePanel/helpButton");
    Seconds(0.5f);
    press();
    EXPECT_FALSE(Saw("OnGameStart"));

    Tap("HelpPanel/closeButton");
    Seconds(0.5f);
    press();
    EXPECT_TRUE(Saw("OnGameStart"));
}

}  // namespace
}  // namespace zentrak
