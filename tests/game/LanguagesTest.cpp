// Every screen of the game in every language the game ships: no label shows a missing text (the
// key in square brackets) on any road.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {
namespace {

// Takes one launch of the game per language past each screen in turn: home, the four panels opened
// from it, the exit dialog, the continue offer and the result. At every stop the draw list is
// searched for labels whose text is still a bracketed key. The stops share one running game, so
// each screen is closed before the next is opened, and the lost run comes last because it leaves
// home behind.
class LanguagesTest : public test::GameFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Every shown label that reads like a missing text.
    void ExpectNoMissingText(const char* where) {
        int labels = 0;
        for (const UiDrawItem& item : World().Ui().DrawList()) {
            if (!item.Visible()) continue;
            const zentrak::Label* label = item.graphic->Object().GetComponent<zentrak::Label>();
            if (!label) continue;
            ++labels;
            const std::string& t = label->text;
            // The length is tested first, so front() and back() are not called on an empty string.
            // "[retry]" fails, while "[]" passes because it holds no key. Being an EXPECT, it lets
            // one pass report all the missing texts of a screen.
            EXPECT_FALSE(t.size() > 2 && t.front() == '[' && t.back() == ']')
                << where << ": " << item.graphic->Object().Name() << " reads " << t;
        }
        // Without this a screen that never opened would pass with nothing checked; at least four
        // visible labels are required.
        EXPECT_GT(labels, 3) << where;
    }
};

TEST_P(LanguagesTest, EveryScreenHasEveryText) {
    // 30 coins are the price of a continue, so the offer further down shows the coin option's
    // texts too.
    ReachReady({.coins = 30, .language = GetParam()});
    ExpectNoMissingText("home");
    const struct {
        const char* open;
        const char* panel;
        const char* close;
    } screens[] = {{"HomePanel/bonusButton", "bonus screen", "BonusPanel/closeButton"},
                   {"HomePanel/shopButton", "upgrade shop", "ShopPanel/closeButton"},
                   {"HomePanel/shop2Button", "coin shop", "Shop2Panel/closeButton"},
                   {"HomePanel/helpButton", "help page", "HelpPanel/closeButton"}};
    for (const auto& s : screens) {
        Tap(s.open);
        Seconds(0.7f);
        ExpectNoMissingText(s.panel);
        Tap(s.close);
        Seconds(0.7f);
    }
    Back();
    ExpectNoMissingText("exit dialog");
    Tap("ExitPanel/noButton");

    // Long enough to score past the continue threshold; a shorter run would skip the offer and go
    // straight to the result.
    AutopilotRun(8.5f);
    Seconds(1.0f);
    ExpectNoMissingText("continue offer");
    TouchBall();  // the dialog lies over the ball: nothing happens
    Back();
    // Declining leads to the result, whose count-up ends at 1.6 s, so the labels are read in their
    // final state.
    Seconds(1.7f);
    ExpectNoMissingText("result");
}

INSTANTIATE_TEST_SUITE_P(Game, LanguagesTest,
                         ::testing::Values("English", "Czech", "Danish", "Dutch", "Finnish", "French",
                                           "German", "Hungarian", "Indonesian", "Italian", "Japanese",
                                           "Korean", "Norwegian", "Polish", "Portuguese", "Romanian",
                                           "Russian", "Spanish", "Swedish", "Thai", "Turkish", "Vietnamese",
                                           "ChineseSimplified", "ChineseTraditional"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zentrak
