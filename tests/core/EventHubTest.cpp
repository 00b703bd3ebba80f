/*
 * Pins how the event hub's handler lists behave: the order in which a raise calls its handlers,
 * which entry an unsubscribe removes, and when a change made during a raise takes effect.
 * Listeners are subscribed by address and append to one journal held by the fixture, so the order
 * of the journal is the order of the calls. A typical test subscribes, raises, compares the
 * journal, clears it and raises again to see the lasting state. The closing test does the same
 * with handlers that a component subscribes in Awake and that come and go with scene objects.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameController.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

// A listener that records its calls into a shared journal and may run an extra step when called.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    // Left empty by the {} initializer, which tests false, so such a listener just records.
    std::function<void()> onCall;
    void OnGameHome() {
        // The name goes in before the extra step runs, so whatever that step raises is journaled
        // after it.
        journal->push_back(name);
        if (onCall) onCall();
    }
    // Runs no extra step, so a coin event is the end of a chain of nested raises.
    void OnTotalCoinSet(int coin) { journal->push_back(name + ":" + std::to_string(coin)); }
    void OnBestScore(int score) {
        journal->push_back(name + " best " + std::to_string(score));
        if (onCall) onCall();
    }
};

class EventHubTest : public GameTest {
protected:
    std::vector<std::string> journal;
    using Journal = std::vector<std::string>;
};

// Duplicates are not merged: a, b, a makes three calls. One unsubscribe takes out one entry, the
// last that matches, leaving a, b; removing the first match would leave b, a.
TEST_F(EventHubTest, DuplicateSubscriptionRunsTwiceAndUnsubscribeRemovesTheLaterOne) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&b);
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a", "b", "a"}));

    journal.clear();
    hub.OnGameHome.Unsubscribe<&Listener::OnGameHome>(&a);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a", "b"}));  // the earlier entry keeps its place
}

// OnBestScore and OnTotalCoinSet take the same parameter, an int, so a list that compared the
// target or the signature alone would wrongly drop a here.
TEST_F(EventHubTest, HandlersAreMatchedByTargetAndOperation) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    hub.OnTotalCoinSet.Subscribe<&Listener::OnTotalCoinSet>(&a);
    hub.OnTotalCoinSet.Subscribe<&Listener::OnTotalCoinSet>(&b);
    hub.OnTotalCoinSet.Unsubscribe<&Listener::OnBestScore>(&a);  // same target, other operation
    hub.TotalCoinSet(7);
    EXPECT_EQ(journal, (Journal{"a:7", "b:7"}));
    hub.OnTotalCoinSet.Unsubscribe<&Listener::OnTotalCoinSet>(&a);
    journal.clear();
    hub.TotalCoinSet(8);
    EXPECT_EQ(journal, (Journal{"b:8"}));
}

// An unsubscribe that matches nothing leaves the count at 0, and a raise on an empty list simply
// returns.
TEST_F(EventHubTest, RaiseWithoutHandlersAndUnknownUnsubscribeDoNothing) {
    Listener a{"a", &journal, {}};
    hub.OnGameHome.Unsubscribe<&Listener::OnGameHome>(&a);
    hub.PlayerTouchDown();
    hub.GameHome();
    hub.LevelCoinCollect();
    EXPECT_EQ(hub.OnGameHome.Count(), 0u);
    EXPECT_TRUE(journal.empty());
}

// Removing a while its own call runs must not shift b out of the pass: b is still called in this
// raise, and a is missing from the next one.
TEST_F(EventHubTest, SelfUnsubscribeDuringARaiseTakesEffectAfterIt) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    a.onCall = [&] { hub.OnGameHome.Unsubscribe<&Listener::OnGameHome>(&a); };
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&b);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    journal.clear();
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"b"}));
}

// The running raise still calls b after it has been unsubscribed, so a target must stay alive
// until the raise in progress has ended, not just until its unsubscribe returns.
TEST_F(EventHubTest, UnsubscribingALaterHandlerDuringARaiseStillCallsIt) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    a.onCall = [&] { hub.OnGameHome.Unsubscribe<&Listener::OnGameHome>(&b); };
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&b);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    journal.clear();
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(EventHubTest, SubscribeDuringARaiseWaitsForTheNextRaise) {
    Listener a{"a", &journal, {}}, late{"late", &journal, {}};
    a.onCall = [&] {
        hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&late);
        // One subscription is enough; without this the second raise would add late again. It comes
        // last because it discards the closure that is running, captures included.
        a.onCall = nullptr;
    };
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&a);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a"}));
    journal.clear();
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"a", "late"}));
}

// Events are not queued: a raise inside a handler runs to its end before the outer list moves on.
TEST_F(EventHubTest, NestedRaisesCompleteBeforeTheNextHandler) {
    // As on game over: the first handler raises further events inside the outer raise.
    Listener display{"display", &journal, {}}, data{"data", &journal, {}}, other{"other", &journal, {}};
    display.onCall = [this] {
        hub.BestScore(42);
        hub.TotalCoinSet(5);
    };
    data.onCall = [this] { hub.TotalCoinSet(9); };
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&display);
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&other);
    hub.OnBestScore.Subscribe<&Listener::OnBestScore>(&data);
    hub.OnTotalCoinSet.Subscribe<&Listener::OnTotalCoinSet>(&other);
    // Trace: display records itself and raises BestScore(42); data records that and raises
    // TotalCoinSet(9), giving other:9. Back in display, TotalCoinSet(5) gives other:5. Only then
    // does the outer raise reach its second handler, other.
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"display", "data best 42", "other:9", "other:5", "other"}));
}

// The game changes lists on the main thread only, but a change from another thread is not lost.
TEST_F(EventHubTest, ConcurrentChangesAreNotLost) {
    constexpr int kThreads = 4, kEach = 500;
    // Sized once and never grown, so the addresses the threads subscribe stay valid.
    std::vector<Listener> listeners(kThreads, Listener{"t", &journal, {}});
    std::vector<std::thread> threads;
    for (Listener& l : listeners) {
        threads.emplace_back([&l, this] {
            for (int i = 0; i < kEach; ++i) hub.OnGameReady.Subscribe<&Listener::OnGameHome>(&l);
            // Each thread removes entries of its own listener after adding 500 of them, so its 250
            // removals find a match however the threads interleave. That leaves 4 * 250 = 1000
            // entries.
            for (int i = 0; i < kEach / 2; ++i) hub.OnGameReady.Unsubscribe<&Listener::OnGameHome>(&l);
        });
    }
    // Joining first makes the count final, and the threads hold references to locals of this test.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(hub.OnGameReady.Count(), static_cast<size_t>(kThreads * kEach / 2));
}

// A component that names its handlers once, in Awake.
struct Hearer : ComponentOf<Hearer> {
    std::string name;
    // Carried over when an object is instantiated, so setting it on the template is enough for the
    // copies to write to the same journal.
    std::vector<std::string>* journal = nullptr;
    void Awake() override {
        Subscribe<&Hearer::OnGameHome>(Hub().OnGameHome);
        Subscribe<&Hearer::OnTotalCoinSet>(Hub().OnTotalCoinSet);
    }
    void OnGameHome() { journal->push_back(name); }
    void OnTotalCoinSet(int coin) { journal->push_back(name + ":" + std::to_string(coin)); }
};

// Follows a component's handlers from template to copy to destruction, with a plain listener
// subscribed between the two copies to show that removal leaves the neighbours and their order
// alone.
TEST_F(EventHubTest, ComponentHandlersGoWithTheirComponentAndLeaveTheOthersInPlace) {
    SceneObject& tpl = scene->CreateTemplate("hearer");
    Hearer& original = tpl.AddComponent<Hearer>();
    original.journal = &journal;
    EXPECT_EQ(hub.OnGameHome.Count(), 0u);  // a template never hears

    SceneObject& first = scene->Instantiate(tpl);
    first.GetComponent<Hearer>()->name = "first";
    Listener outside{"outside", &journal, {}};
    hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&outside);
    SceneObject& second = scene->Instantiate(first);  // a copy of a live one adds its own handlers
    second.GetComponent<Hearer>()->name = "second";
    hub.GameHome();
    hub.TotalCoinSet(3);
    EXPECT_EQ(journal, (Journal{"first", "outside", "second", "first:3", "second:3"}));

    journal.clear();
    // Destroy takes effect at the end of the frame, so a raise before Frames(1) still reaches the
    // component.
    scene->Destroy(second);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"first", "outside", "second"}));  // still there until the frame ends
    journal.clear();
    Frames(1);
    hub.GameHome();
    hub.TotalCoinSet(4);
    EXPECT_EQ(journal, (Journal{"first", "outside", "first:4"}));  // the copy took only its own

    journal.clear();
    scene->Destroy(first);
    Frames(1);
    hub.GameHome();
    EXPECT_EQ(journal, (Journal{"outside"}));
    EXPECT_EQ(hub.OnTotalCoinSet.Count(), 0u);
    // The listener is a local of this test, so its entry is taken out before its address goes out
    // of scope.
    hub.OnGameHome.Unsubscribe<&Listener::OnGameHome>(&outside);
}

}  // namespace
}  // namespace zentrak
