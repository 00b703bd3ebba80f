// Two fingers on two buttons of a screen in the same frame: the first one acts and locks the
// screen, the second does nothing (no two screens at once, no payment and decline together).

#include <functional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

// Runs each row of kPairs as one test: bring the game to a screen, clear the journal, press both
// buttons together and compare the events raised. The using-declarations make the fixture's
// helpers public, since the free functions and lambdas that reach a screen are not members and get
// the test as a Driver&.
class Driver : public test::GameFlowFixture {
public:
    using GameFlowFixture::AutopilotRun;
    using GameFlowFixture::LoseBall;
    using GameFlowFixture::ReachReady;
    using GameFlowFixture::Seconds;
    using GameFlowFixture::Tap;
    using GameFlowFixture::TouchBall;
};

struct Pair {
    const char* name;
    std::function<void(Driver&)> reach;
    const char* first;
    const char* second;
    // The whole journal expected after the double press; an event from the second button would
    // make it differ.
    Events raised;
};

void OnResult(Driver& d) {
    d.ReachReady();
    d.TouchBall();
    d.LoseBall();
    d.Seconds(1.7f);
}

// The 30 coins are exactly the price, which is why PayAndDecline expects a total of 0. In
// VideoAndPay they make the empty list meaningful: the payment was affordable and still did not
// happen.
void OnContinueOffer(Driver& d) {
    d.ReachReady({.coins = 30});
    d.AutopilotRun(8.5f);
    d.Seconds(1.0f);
}

// 100 coins cover a shield at 30, so a missing purchase is not for want of money.
void InShop(Driver& d) {
    d.ReachReady({.coins = 100});
    d.Tap("HomePanel/shopButton");
    d.Seconds(0.5f);
}

const Pair kPairs[] = {
    {"BothShops",
     [](Driver& d) { d.ReachReady(); },
     "HomePanel/shopButton",
     "HomePanel/shop2Button",
     {"OnGameShop"}},
    {"ShopAndBonus",
     [](Driver& d) { d.ReachReady(); },
     "HomePanel/shopButton",
     "HomePanel/bonusButton",
     {"OnGameShop"}},
    {"RetryAndClose", &OnResult, "ResultPanel/retryButton", "ResultPanel/closeButton", {"OnGameHome"}},
    {"PayAndDecline",
     &OnContinueOffer,
     "ContinuePanel/coinButton",
     "ContinuePanel/closeButton",
     {"OnTotalCoinSet:0", "OnGameContinue"}},
    {"VideoAndPay", &OnContinueOffer, "ContinuePanel/videoButton", "ContinuePanel/coinButton", {}},
    {"CloseAndBuy", &InShop, "ShopPanel/closeButton", "ShopPanel/shieldItemPurchaseButton", {"OnGameHome"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pair;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.name;
}

class TwoButtonsAtOnceTest : public Driver, public ::testing::WithParamInterface<Pair> {};

TEST_P(TwoButtonsAtOnceTest, OnlyTheFirstActs) {
    const Pair& p = GetParam();
    p.reach(*this);
    ClearJournal();
    TapBoth(p.first, p.second);
    EXPECT_EQ(Journal(), p.raised);
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoButtonsAtOnceTest, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrak
