// Every action that changes several stored keys is played in a child process with the store in a
// file, and the child is killed (SIGKILL) right after each write of the action in turn. The next
// launch must find all of the action stored or none of it. It is killed right before each write
// too: the moment after an inner transaction has been committed whole and before the next write,
// which a missing outer transaction would leave half stored.

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/ShopScene.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// The game's store with a fault: once armed, the process dies right after the chosen write returns,
// or right before it is made.
class KillAtWrite final : public IPreferenceStore {
public:
    explicit KillAtWrite(IPreferenceStore& store) : store_(store) {}

    // Counts the writes from now on; the process dies after write killAt (never when negative), or
    // before it.
    void Arm(int killAt, bool before) {
        armed_ = true;
        killAt_ = killAt;
        before_ = before;
    }
    int Writes() const { return writes_; }

    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t fallback) const override {
        return store_.GetInt(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return store_.GetString(key, fallback);
    }
    void SetInt(std::string_view key, int32_t value) override {
        Writing();
        store_.SetInt(key, value);
        Written();
    }
    void SetString(std::string_view key, std::string_view value) override {
        Writing();
        store_.SetString(key, value);
        Written();
    }
    void BeginBatch() override { store_.BeginBatch(); }
    void EndBatch() override { store_.EndBatch(); }

private:
    void Writing() {
        if (armed_ && before_ && writes_ + 1 == killAt_) std::raise(SIGKILL);
    }
    void Written() {
        if (armed_ && ++writes_ == killAt_ && !before_) std::raise(SIGKILL);
    }

    IPreferenceStore& store_;
    bool armed_ = false;
    int killAt_ = -1;
    bool before_ = false;
    int writes_ = 0;
};

class KillDuringActionTest : public test::GameFlowFixture {
protected:
    struct Action {
        const char* name;
        test::FlowOptions options;
        std::function<void()> reach;  // to the moment before the action
        std::function<void()> act;
        // Empty when what the next launch finds is all of the action or none of it.
        std::function<std::string(const IPreferenceStore&)> whole;
    };

    // Plays the action in a child on an empty folder, killed after write killAt (never: -1) or
    // before it; when it was not killed, its result is the number of writes the action made.
    test::ChildResult Play(const Action& action, int killAt, bool killBefore, const std::string& folder) {
        return test::RunInChild([&]() -> std::string {
            // Failures seen so far, the parent's among them: the child's own come on top.
            const auto failures = [] {
                return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            };
            const int before = failures();
            std::optional<KillAtWrite> store;
            test::FlowOptions options = action.options;
            options.dataDir = folder;
            options.wrapStore = [&](IPreferenceStore& file) -> IPreferenceStore& {
                return store.emplace(file);
            };
            Start(options);
            action.reach();
            if (failures() > before) return "could not reach the action";
            store->Arm(killAt, killBefore);
            action.act();
            if (failures() > before) return "the action did not complete";
            return std::to_string(store->Writes());
        });
    }

    // What the next launch finds, checked; empty when it is whole.
    static std::string Relaunched(const Action& action, const std::string& folder) {
        SqlitePreferenceStore store(folder + "/" + SqlitePreferenceStore::kFileName);
        if (!store.Persistent()) return "the store did not open cleanly";
        return action.whole(store);
    }

    // Started by Play: on to the first Ready.
    void ToReady() {
        ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
        Frame();
    }
    void OpenShop(const char* button) {
        Tap(std::string("HomePanel/") + button);
        Seconds(0.5f);
    }
};

// "coin C and KEY absent (or 0)" or "coin C2 and KEY V2", as a failure text when neither holds.
std::string EitherOr(const IPreferenceStore& s, int coinBefore, int coinAfter, const char* key, int after) {
    const int coin = s.GetInt("coin", 0);
    const int value = s.GetInt(key, 0);
    if ((coin == coinBefore && value == 0) || (coin == coinAfter && value == after)) return {};
    return "coin " + std::to_string(coin) + " with " + key + " " + std::to_string(value);
}

TEST_F(KillDuringActionTest, AKillAtAnyWriteLeavesAllOfTheActionOrNone) {
    const auto InShop = [this](const char* button) -> std::function<void()> {
        return [this, button] {
            ToReady();
            OpenShop(button);
        };
    };
    const std::vector<Action> actions = {
        {"shield purchase",
         {.coins = 100},
         InShop("shopButton"),
         [&] { Tap("ShopPanel/shieldItemPurchaseButton"); },
         [](const IPreferenceStore& s) { return EitherOr(s, 100, 70, "shield_item", 1); }},
        {"speed level",
         {.coins = 400},
         InShop("shopButton"),
         [&] { Tap("ShopPanel/speedNextLevelButton"); },
         [](const IPreferenceStore& s) { return EitherOr(s, 400, 100, "speed_level", 1); }},
        {"free gift",
         {.coins = 5},
         InShop("shop2Button"),
         [&] { Tap("Shop2Panel/freeButton"); },
         [](const IPreferenceStore& s) { return EitherOr(s, 5, 74, "free_coin", 1); }},
        {"video coins",
         {.coins = 5},
         InShop("shop2Button"),
         [&] {
             Tap("Shop2Panel/videoButton");
             EXPECT_TRUE(World().Shop().Ads().Finish());
             Frame();
         },
         [](const IPreferenceStore& s) {
             const bool waits = s.HasKey("free_video_coin_time");
             const int coin = s.GetInt("coin", 0);
             if ((coin == 5 && !waits) || (coin == 54 && waits)) return std::string();
             return "coin " + std::to_string(coin) + (waits ? " with" : " without") + " the video's wait";
         }},
        {"first offer made and claimed",
         {},
         [&] { ToReady(); },
         [&] { ReachFirstOffer(); },
         [](const IPreferenceStore& s) {
             // Either the placeholder (claimed, nothing paid) or the free offer, claimed and paid
             // with the claim counted, or made and not yet claimed.
             const int type = s.GetInt("bonus_type", -1);
             const bool claimed = s.GetInt("bonus_claimed", -1) == 1;
             const int count = s.GetInt("bonus_claimed_number", -1);
             const int coin = s.GetInt("coin", 0);
             const int offer = s.GetInt("bonus_coin", -1);
             const bool placeholder = type == 0 && offer == 0 && claimed && count == 0 && coin == 0;
             const bool made = type == 3 && offer >= 10 && !claimed && count == 0 && coin == 0;
             const bool paid = type == 3 && offer >= 10 && claimed && count == 1 && coin == offer;
             if (placeholder || made || paid) return std::string();
             return "offer type " + std::to_string(type) + " of " + std::to_string(offer) +
                    (claimed ? "" : " not") + " claimed, count " + std::to_string(count) + ", coin " +
                    std::to_string(coin);
         }},
        {"lost run",
         {.stored = {{"shield_item", 1}, {"wing_item", 1}}},
         [&] {
             ToReady();
             TouchBall();
             Seconds(0.3f);
         },
         [&] { LoseBall(); },
         [](const IPreferenceStore& s) {
             // The wing carried the ball once; the loss stores what is left with the best score
             // and the run's coins.
             const bool booked = s.HasKey("best_score");
             const int wing = s.GetInt("wing_item", -1);
             const int shield = s.GetInt("shield_item", -1);
             const bool coins = s.HasKey("run_coin");
             if (shield == 1 && coins == booked && ((!booked && wing == 1) || (booked && wing == 0)))
                 return std::string();
             return "wing " + std::to_string(wing) + (booked ? " with" : " without") + " the best score, " +
                    (coins ? "with" : "without") + " the run's coins";
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        int writes = 0;
        {
            test::TempDir folder;
            const auto played = Play(action, -1, false, folder.Path());
            if (!played.finished || played.failure.find_first_not_of("0123456789") != std::string::npos) {
                ADD_FAILURE() << "the action was not played through: " << played.failure;
                continue;
            }
            writes = std::stoi(played.failure);
            EXPECT_GE(writes, 2) << "not an action of several writes";
            EXPECT_EQ(Relaunched(action, folder.Path()), "") << "after the whole action";
        }
        for (int k = 1; k <= writes; ++k) {
            for (const bool before : {false, true}) {
                if (!before && k == writes) continue;  // the whole action, as above
                SCOPED_TRACE(std::string(before ? "killed before write " : "killed after write ") +
                             std::to_string(k));
                test::TempDir folder;
                const auto played = Play(action, k, before, folder.Path());
                ASSERT_FALSE(played.finished) << played.failure;
                EXPECT_EQ(Relaunched(action, folder.Path()), "");
            }
        }
    }
}

// The game closed after a loss, before the result booked the run's coins (a player swiping it away
// during the continue offer): they were stored with the loss, and the next launch books them.
TEST_F(KillDuringActionTest, ARunsCoinsOutliveAKillBeforeItsResult) {
    test::TempDir folder;
    const Action lost{"lost with coins",
                      {.coins = 20},
                      [&] {
                          ToReady();
                          TouchBall();
                          Seconds(0.3f);
                      },
                      [&] {
                          for (int i = 0; i < 6; ++i) Hub().LevelCoinCollect();
                          LoseBall();
                          Frame();
                          std::raise(SIGKILL);  // before the result screen books them
                      },
                      {}};
    const auto played = Play(lost, -1, false, folder.Path());
    ASSERT_FALSE(played.finished) << played.failure;
    const std::string path = folder.Path() + "/" + SqlitePreferenceStore::kFileName;
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("run_coin", -1), 6);
    const auto next = test::RunInChild([&]() -> std::string {
        SqlitePreferenceStore store(path);
        GameController events;
        Services services;  // the next launch's, reading the store alone
        services.Set<GameController>(&events);
        services.Set<IPreferenceStore>(&store);
        const int coins = GameDataSlot(services).Get().GetTotalCoin();
        return coins == 26 ? std::string() : "the next launch has " + std::to_string(coins) + " coins";
    });
    ASSERT_TRUE(next.finished);
    EXPECT_EQ(next.failure, "");
    SqlitePreferenceStore after(path);
    EXPECT_EQ(after.GetInt("coin"), 26);
    EXPECT_EQ(after.GetInt("run_coin", -1), 0);
}

}  // namespace
}  // namespace zentrak
