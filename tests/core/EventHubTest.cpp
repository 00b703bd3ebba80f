#include <string>
#include <vector>

#include "core/GameController.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

// A listener that records its calls into a shared journal.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    void OnGameHome() { journal->push_back(name); }
    void OnTotalCoinSet(int coin) { journal->push_back(name + ":" + std::to_string(coin)); }
};

class EventHubTest : public GameTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(EventHubTest, DuplicateSubscriptionRunsTwiceAndUnsubscribeRemovesTheLaterOne) {
    Listener a{"a", &journal}, b{"b", &journal};
    GameController::OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    GameController::OnGameHome.Subscribe<&Listener::OnGameHome>(&b);
    GameController::OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    GameController::GameHome();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    GameController::OnGameHome.Unsubscribe<&Listener::OnGameHome>(&a);
    GameController::GameHome();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventHubTest, RaiseWithoutHandlersAndUnknownUnsubscribeDoNothing) {
    Listener a{"a", &journal};
    GameController::OnGameHome.Unsubscribe<&Listener::OnGameHome>(&a);
    GameController::PlayerTouchDown();
    EXPECT_EQ(GameController::OnGameHome.Count(), 0u);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace zentrak
