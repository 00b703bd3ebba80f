/*
 * Checks when the game announces its start: with a GameStarter in the scene, OnGameHome comes
 * once, in the first frame after the load and not during it. Probe components count themselves in
 * a shared journal as they awake and note that count when the event arrives, so a raise that comes
 * too early shows as a number that is too small. The later tests count raises through an observer
 * on the hub instead, first for three platforms and then for a complete GameWorld.
 */
#include <vector>

#include "app/world/GameWorld.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameStarter.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

// Counts the components created so far and records, at each GameHome it hears, how many there were.
struct StartupJournal {
    int awakened = 0;
    std::vector<int> homeHeardAfter;
};

class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(StartupJournal* journal) : journal_(journal) {}
    void Awake() override {
        ++journal_->awakened;
        Hub().OnGameHome.Subscribe<&Probe::OnGameHome>(this);
    }
    void OnDestroy() override { Hub().OnGameHome.Unsubscribe<&Probe::OnGameHome>(this); }
    void OnGameHome() { journal_->homeHeardAfter.push_back(journal_->awakened); }

private:
    StartupJournal* journal_;
};

class StartupTest : public GameTest {
protected:
    void Build() {
        scene->Load([this](Scene& s) {
            s.CreateObject("early").AddComponent<Probe>(&journal);
            // Created between the probes on purpose: a raise from inside the load would miss the
            // ones that come after it.
            s.CreateObject("GameController").AddComponent<GameStarter>();
            SceneObject& panel = s.CreateObject("panel");
            panel.AddComponent<Probe>(&journal);
            panel.CreateChild("button").AddComponent<Probe>(&journal);
            s.CreateObject("late").AddComponent<Probe>(&journal);
        });
    }
    // A member of the derived fixture is destroyed before those of GameTest, and Probe holds only
    // a pointer to it, so OnDestroy must leave the journal alone.
    StartupJournal journal;
    HeadlessAppControl app;
};

TEST_F(StartupTest, GameHomeIsRaisedOnceAfterEveryComponentWasCreated) {
    Registry().Set<IAppControl>(&app);
    Build();
    EXPECT_TRUE(journal.homeHeardAfter.empty());  // not during the load: before the first frame
    EXPECT_EQ(scene->Time().targetFrameRate, 60);
    EXPECT_EQ(scene->Time().vSyncCount, 0);
    Frames(5);
    // Four probes (early, panel, button, late) each hear the event once, when all four are awake.
    // A second raise in the five frames would add more entries.
    EXPECT_EQ(journal.homeHeardAfter, (std::vector<int>{4, 4, 4, 4}));
}

// The observer is a plain function with no object to write to, so the count is a global that each
// test sets back to 0 first.
int homeRaises = 0;
void CountHome(const char* event, const char*) {
    if (std::string_view(event) == "OnGameHome") ++homeRaises;
}

// Every platform starts at home; only Android hides the system bars.
TEST_F(StartupTest, EveryPlatformGoesHomeAndOnlyAndroidIsImmersive) {
    struct Case {
        RuntimePlatform platform;
        bool immersive;
    } cases[] = {{RuntimePlatform::Android, true},
                 {RuntimePlatform::IPhone, false},
                 {RuntimePlatform::Desktop, false}};
    for (const Case& c : cases) {
        HeadlessAppControl control;
        control.platform = c.platform;
        Scene local;
        local.Registry().Set<IAppControl>(&control);
        // The hub is the fixture's and is shared by the three cases, while scene, registry and app
        // control are new for each.
        local.Registry().Set<GameController>(&hub);
        homeRaises = 0;
        hub.SetRaiseObserver(&CountHome);
        local.Load([](Scene& s) { s.CreateObject("GameController").AddComponent<GameStarter>(); });
        EXPECT_FALSE(control.immersive);
        local.Tick(1.0f / 60);
        EXPECT_EQ(control.immersive, c.immersive) << static_cast<int>(c.platform);
        EXPECT_EQ(homeRaises, 1) << static_cast<int>(c.platform);
    }
    hub.SetRaiseObserver(nullptr);
}

// The assembled game: one GameHome, whatever else the scene holds.

TEST(GameWorldStartup, RaisesGameHomeOnceAndSetsTheFrameRate) {
    test::ResetGlobals();
    homeRaises = 0;
    {
        // The inner scope destroys the world before the globals are reset for the last time.
        GameWorld world;
        world.Hub().SetRaiseObserver(&CountHome);
        world.Build();
        EXPECT_EQ(world.GetScene().Time().targetFrameRate, 60);
        EXPECT_EQ(world.GetScene().Time().vSyncCount, 0);
        for (int i = 0; i < 30; ++i) world.Tick();
        EXPECT_EQ(homeRaises, 1);
        EXPECT_FALSE(world.App().immersive);
    }
    test::ResetGlobals();
}

// Worlds one after another in a process (a benchmark's repetitions): each reads its own store.
TEST(GameWorldStartup, ASecondWorldStartsFromItsOwnStore) {
    test::ResetGlobals();
    // The order matters: the second world writes no coins, so it would read 500 if anything were
    // left from the first.
    for (int coins : {500, 0}) {
        GameWorld world;
        if (coins) world.Store().SetInt("coin", coins);
        world.Build();
        for (int i = 0; i < 5; ++i) world.Tick();
        EXPECT_EQ(world.Data().GetTotalCoin(), coins);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
