// The back key held down through every slide of every screen: nothing reacts until the slide has
// ended, then the key works again.

#include <functional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

class Driver : public test::GameFlowFixture {
public:
    using GameFlowFixture::AutopilotRun;
    using GameFlowFixture::LoseBall;
    using GameFlowFixture::ReachFirstOffer;
    using GameFlowFixture::ReachReady;
    using GameFlowFixture::Seconds;
    using GameFlowFixture::Start;
    using GameFlowFixture::Tap;
    using GameFlowFixture::TouchBall;
};

struct Transition {
    const char* name;
    // Brings the game to the first frame of the transition (its own events are cleared after).
    std::function<void(Driver&)> begin;
    float seconds;  // how long the transition runs
    Events during;  // game-state events the transition raises by itself while it runs
    Events after;   // what a back key press raises once it has ended (empty: nothing listens);
                    // coin totals without their figure
};

void LongRunLost(Driver& d) {
    d.ReachReady({.coins = 30});
    d.AutopilotRun(8.5f);
}

const Transition kTransitions[] = {
    {"HomeSlideInAtStartUp",
     [](Driver& d) { d.Start(); },
     0.4f,
     {"OnGameHome", "OnGameReady"},
     {"OnGameExit"}},
    {"HomeSlideOutAtRunStart",
     [](Driver& d) {
         d.ReachReady();
         d.TouchBall();
     },
     0.4f,
     {},
     {}},
    {"ShopSlideIn",
     [](Driver& d) {
         d.ReachReady();
         d.Tap("HomePanel/shopButton");
     },
     0.4f,
     {},
     {"OnGameHome"}},
    {"ShopSlideOutAndHomeSlideIn",
     [](Driver& d) {
         d.ReachReady();
         d.Tap("HomePanel/shopButton");
         d.Seconds(0.5f);
         d.Tap("ShopPanel/closeButton");
     },
     0.4f,
     {"OnGameReady"},
     {"OnGameExit"}},
    {"CoinShopSlideIn",
     [](Driver& d) {
         d.ReachReady();
         d.Tap("HomePanel/shop2Button");
     },
     0.4f,
     {},
     {"OnGameHome"}},
    {"CoinShopSlideOut",
     [](Driver& d) {
         d.ReachReady();
         d.Tap("HomePanel/shop2Button");
         d.Seconds(0.5f);
         d.Tap("Shop2Panel/closeButton");
     },
     0.4f,
     {"OnGameReady"},
     {"OnGameExit"}},
    {"BonusPopIn",
     [](Driver& d) {
         d.ReachReady();
         d.Tap("HomePanel/bonusButton");
     },
     0.6f,
     {},
     {"OnTotalCoinSet", "OnGameResume"}},
    {"BonusPopInOfTheFirstOffer",
     [](Driver& d) {
         d.ReachReady();
         d.ReachFirstOffer();
     },
     0.6f,
     {},
     {"OnTotalCoinSet", "OnGameResume"}},
    {"ResultParkedAndSlidingIn",
     [](Driver& d) {
         d.ReachReady();
         d.TouchBall();
         d.Seconds(0.3f);
         d.LoseBall();
     },
     1.1f,
     {},
     {"OnGameHome"}},
    {"ResultSlideOut",
     [](Driver& d) {
         d.ReachReady();
         d.TouchBall();
         d.LoseBall();
         d.Seconds(1.7f);
         d.Tap("ResultPanel/closeButton");
     },
     0.4f,
     {"OnGameReady"},
     {"OnGameExit"}},
    {"ContinueParkedAndSlidingIn", &LongRunLost, 0.9f, {}, {"OnGameResult"}},
    {"ContinueSlideOutAfterPaying",
     [](Driver& d) {
         LongRunLost(d);
         d.Seconds(1.0f);
         d.Tap("ContinuePanel/coinButton");
     },
     0.4f,
     {},
     {}},
    {"ContinueSlideOutAfterDeclining",
     [](Driver& d) {
         LongRunLost(d);
         d.Seconds(1.0f);
         d.Tap("ContinuePanel/closeButton");
     },
     0.4f,
     {},
     {}},
};

void PrintTo(const Transition& t, std::ostream* os) {
    *os << t.name;
}

class BackKeyDuringTransitionsTest : public Driver, public ::testing::WithParamInterface<Transition> {};

TEST_P(BackKeyDuringTransitionsTest, IsIgnoredUntilTheSlideEnds) {
    const Transition& t = GetParam();
    t.begin(*this);
    ClearJournal();
    for (int i = static_cast<int>(t.seconds * 60) - 1; i > 0; --i) Back();
    Seconds(0.1f);
    // The result screen books the run's coins while it is parked: data, not a reaction to the key.
    Events during = Journal();
    std::erase_if(during, [](const std::string& e) { return e.starts_with("OnTotalCoinSet"); });
    EXPECT_EQ(during, t.during) << "the back key acted during the slide";
    ClearJournal();
    Back();
    Events after = Journal();
    for (std::string& e : after)
        if (e.starts_with("OnTotalCoinSet")) e = "OnTotalCoinSet";
    EXPECT_EQ(after, t.after) << "the back key after the slide";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyDuringTransitionsTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrak
