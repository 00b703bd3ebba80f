#include <functional>
#include <ostream>

#include "ScreensFixture.h"
#include "screens/HelpPanel.h"

namespace zentrak {
namespace {

// The back key pressed in every frame of a transition changes nothing.
class BackKeyTest : public test::ScreensFixture {
public:
    using ScreensFixture::Panel;
    using ScreensFixture::Seconds;
    using ScreensFixture::Tap;
    GameController& Events() { return hub; }
};

struct Transition {
    const char* what;
    std::function<void(BackKeyTest&)> start;  // begins the transition (the fixture is built and home)
    float seconds;                            // how long it runs
};
void PrintTo(const Transition& c, std::ostream* os) {
    *os << c.what;
}

void ToResult(BackKeyTest& t) {
    t.Events().GameStart();
    t.Events().GameResult();
}

void ToCoinOffer(BackKeyTest& t) {
    t.Events().TotalCoinSet(40);
    t.Events().GameStart();
    t.Events().GameContinueCoin();
}

const Transition kTransitions[] = {
    {"homeSlideIn", [](BackKeyTest& t) { t.Events().GameHome(); }, 0.4f},
    {"homeSlideOut", [](BackKeyTest& t) { t.Events().GameStart(); }, 0.4f},
    {"resultWaitAndSlideIn", ToResult, 1.1f},
    {"resultSlideOut",
     [](BackKeyTest& t) {
         ToResult(t);
         t.Seconds(1.5f);
         t.Tap("ResultPanel/retryButton");
     },
     0.4f},
    {"continueWaitAndSlideIn", ToCoinOffer, 0.9f},
    {"continueSlideOut",
     [](BackKeyTest& t) {
         ToCoinOffer(t);
         t.Seconds(1.0f);
         t.Tap("ContinuePanel/closeButton");
     },
     0.4f},
    {"helpSlideOut",
     [](BackKeyTest& t) {
         t.Panel<HelpPanel>("HelpPanel").OnGameHelp();
         t.Seconds(0.5f);
         t.Tap("HelpPanel/closeButton");
     },
     0.4f},
};

class BackKeyDuringTest : public BackKeyTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(BackKeyDuringTest, IsIgnored) {
    Build();
    hub.GameHome();
    Seconds(1.5f);
    GetParam().start(*this);
    Raised().clear();
    const int frames = static_cast<int>(GetParam().seconds * 60) - 1;
    for (int i = 0; i < frames; ++i) {
        input.PressBack();
        Frame();
    }
    // What the back key would raise on a settled screen.
    for (const char* e : {"OnGameExit", "OnGameHome", "OnGameResult"}) EXPECT_EQ(Count(e), 0) << e;
}

// Hidden panels do not run their per-frame check.
TEST_F(BackKeyTest, HiddenPanelsDoNotHearIt) {
    Build();
    hub.GameHome();
    Seconds(0.5f);
    hub.GameStart();  // home slides away; result and continue were never shown
    Seconds(0.5f);
    Raised().clear();
    Back();
    EXPECT_TRUE(Raised().empty());
}

INSTANTIATE_TEST_SUITE_P(Transitions, BackKeyDuringTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zentrak
