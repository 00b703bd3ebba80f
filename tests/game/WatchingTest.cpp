// Watching a kept run from inside the game: the result card's "watch again" and home's best-run
// button swap the game's world for a watching world at the end of the frame, the watch bar steps
// the replay at 1x, 2x and 4x or skips to its end, and back or the end brings the game back home
// with everything it had stored. Driven through the UI's input as a finger would, with the store,
// the shelf and the analytics log in a data folder.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend/WorldSwap.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayFile.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

const char* const WATCH_AGAIN = "ResultPanel/mainPanel/watchAgainButton";
const char* const BEST_RUN = "HomePanel/buttonPanel/bestRunButton";

std::vector<std::string>* journal = nullptr;
void Record(const char* event, const char*) {
    if (journal) journal->push_back(event);
}

// Everything the data folder holds that a replay shown must not change: every stored row, the
// kept replays (names and bytes) and the analytics log.
struct Stored {
    std::map<std::string, std::string> rows;
    std::map<std::string, std::string> files;
    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* out) {
    for (const auto& [key, value] : s.rows) *out << "\n  " << key << " = " << value;
    for (const auto& [name, bytes] : s.files) {
        *out << "\n  " << name << ": ";
        if (name.ends_with(".ztr")) {
            *out << bytes.size() << " bytes, sum " << std::hash<std::string>()(bytes);
        } else {
            *out << bytes;
        }
    }
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WatchingTest : public ::testing::Test {
protected:
    WatchingTest() {
        test::ResetGlobals();
        Log::SetCapture(true);
    }
    ~WatchingTest() override {
        worlds_.reset();
        journal = nullptr;
        test::ResetGlobals();
    }

    // A launch with a claimed offer that runs for a day: the clock goes on while a replay is
    // shown, and no new offer falls due meanwhile.
    void LaunchWithALongOffer() {
        Launch();
        StoreBehindTheGame("bonus_type", GameData::BONUS_FREE);
        StoreBehindTheGame("bonus_claimed", 1);
        StoreBehindTheGame("bonus_end_time", "2026-01-16 12:00:00");
        Launch();
    }

    // A launch of the game on the data folder (a new process would do the same).
    void Launch() {
        worlds_.reset();
        test::ResetGlobals();
        journal = &events_;
        GameWorldOptions options;
        options.assetsDir = ZENTRAK_ASSETS_DIR;
        options.dataDir = dir_.Path();
        options.ads = RewardedVideoMode::Unavailable;  // a loss goes straight to the result
        options.onReplay = [this](const Replay& run) { lastRun_ = run; };
        options.onRaise = &Record;
        worlds_ = std::make_unique<WorldSwap>(options, WorldSwap::FrontEnd{});
        worlds_->Start(worlds_->MakeFirst());
        ASSERT_TRUE(RunUntil("OnGameReady", 3));
    }

    GameWorld& World() { return worlds_->World(); }
    ReplayDriver* Watching() { return World().Watching(); }

    // One frame, as the front ends run it: its steps, then the swap if one was asked for.
    void Frame() {
        worlds_->Step(1);
        worlds_->EndFrame();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    // Frames until one of the events is raised once more (true) or the seconds run out.
    bool RunUntil(const std::vector<std::string>& any, float seconds) {
        const auto count = [&] {
            long n = 0;
            for (const std::string& event : any) n += std::count(events_.begin(), events_.end(), event);
            return n;
        };
        const long seen = count();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (count() > seen) return true;
        }
        return false;
    }
    bool RunUntil(const std::string& event, float seconds) { return RunUntil(std::vector{event}, seconds); }
    // Home settled: the ball made ready, or a new bonus offer over home (the clock went on).
    bool RunUntilHome() { return RunUntil(std::vector<std::string>{"OnGameReady", "OnGameBonus"}, 3); }

    Selectable* Control(const std::string& name) { return World().Ui().FindControl(name); }
    bool Shown(const std::string& name) {
        Selectable* c = Control(name);
        return c && c->Object().ActiveInHierarchy();
    }
    // A finger's tap on the centre of the control.
    void Tap(const std::string& name) {
        Selectable* c = Control(name);
        ASSERT_TRUE(c && c->Object().ActiveInHierarchy()) << name << " is not shown";
        const Vec2 at = c->Rect()->WorldRect().Center();
        World().Input().Push(5, PointerPhase::Down, at);
        World().Input().Push(5, PointerPhase::Up, at);
        Frame();
    }

    // From Ready: the autopilot plays a few seconds, then the result card settles for `settle`.
    void PlayRun(float seconds = 6, float settle = 2) {
        PlayfieldScene& field = World().Playfield();
        field.SetAutopilot(true, World().Input(), 7);
        field.GetAutopilot()->SetRunLimit(seconds);
        const auto results = std::count(events_.begin(), events_.end(), "OnGameResult");
        const bool over = RunUntil("OnGameOver", 60);
        field.SetAutopilot(false, World().Input(), 7);
        ASSERT_TRUE(over) << "the run did not end";
        for (int i = 0; i < 180 && std::count(events_.begin(), events_.end(), "OnGameResult") == results; ++i)
            Frame();
        ASSERT_GT(std::count(events_.begin(), events_.end(), "OnGameResult"), results);
        Seconds(settle);
    }

    Stored Snapshot() {
        Stored s;
        sqlite3* db = nullptr;
        const std::string path = dir_.File(SqlitePreferenceStore::kFileName);
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &stmt, nullptr),
                  SQLITE_OK);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(stmt, 1);
            s.rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                value ? reinterpret_cast<const char*>(value) : "(null)";
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
            if (entry.is_regular_file() && entry.path().filename() != SqlitePreferenceStore::kFileName &&
                entry.path().string().find(".db") == std::string::npos)
                s.files[entry.path().lexically_relative(dir_.Path()).string()] = Bytes(entry.path());
        return s;
    }

    // Writes a stored value behind the game's back, with the game closed.
    void StoreBehindTheGame(const char* key, int value) { StoreSql(key, std::to_string(value)); }
    void StoreBehindTheGame(const char* key, const char* text) {
        StoreSql(key, "'" + std::string(text) + "'");
    }
    void StoreSql(const char* key, const std::string& value) {
        worlds_.reset();
        test::ResetGlobals();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir_.File(SqlitePreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE preferences SET value = " + value + " WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    test::TempDir dir_;
    std::unique_ptr<WorldSwap> worlds_;
    std::vector<std::string> events_;
    std::optional<Replay> lastRun_;
};

TEST_F(WatchingTest, TheButtonsShowOnlyWhileARunIsKept) {
    Launch();
    EXPECT_FALSE(Shown(BEST_RUN)) << "no run is kept yet";
    // The settings row stays centred without the best-run button.
    EXPECT_EQ(Control("HomePanel/buttonPanel/helpButton")->Rect()->AnchoredPosition().x, 150);
    // Not before the result's offer check: leaving for the replay would skip it.
    PlayRun(6, 1.2f);
    EXPECT_FALSE(Shown(WATCH_AGAIN));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(WATCH_AGAIN));
    EXPECT_EQ(Control("ResultPanel/mainPanel/moreButton")->Rect()->AnchoredPosition().x, 150);
    Tap("ResultPanel/mainPanel/closeButton");
    ASSERT_TRUE(RunUntil("OnGameReady", 3));
    EXPECT_TRUE(Shown(BEST_RUN));
    EXPECT_EQ(Control("HomePanel/buttonPanel/helpButton")->Rect()->AnchoredPosition().x, 75);

    // The next launch finds the best run on the shelf.
    Launch();
    EXPECT_TRUE(Shown(BEST_RUN));

    // The run shown has a result card of its own: it offers no "watch again".
    Tap(BEST_RUN);
    ASSERT_NE(Watching(), nullptr);
    Tap("WatchPanel/bar/skipButton");
    Seconds(1);
    ASSERT_TRUE(Watching() && Watching()->Done());
    EXPECT_FALSE(Shown(WATCH_AGAIN));

    // A kept run of other content (played on an older version of the game) is not offered, from
    // the first frame of a launch on.
    Launch();
    const std::vector<std::string> best = World().Shelf()->Best();
    ASSERT_FALSE(best.empty());
    for (const std::string& path : best) {
        std::string error;
        std::optional<Replay> run = ReplayFile::Read(path, error);
        ASSERT_TRUE(run) << error;
        run->contentHash ^= 1;
        ASSERT_TRUE(ReplayFile::Write(path, *run, error)) << error;
    }
    Launch();
    EXPECT_FALSE(Shown(BEST_RUN)) << "a run of other content is offered";
}

// Each way into a replay and each way out: the data folder is the same, and the game is back home
// with the same coins and best score (also when the run shown would beat the stored best).
TEST_F(WatchingTest, WatchingChangesNothingStoredAndComesBackHome) {
    struct Case {
        const char* name;
        bool fromHome;     // the best-run button, else "watch again"
        bool lowerBest;    // the stored best and coins lowered behind the game first
        const char* exit;  // "back" (the bar), "key" (the back key), "end" (played to its end), "skip"
    };
    const Case cases[] = {
        {"watch again, back", false, false, "back"},
        {"watch again, back key", false, false, "key"},
        {"watch again, to the end", false, false, "end"},
        {"best run over a lower best, skipped", true, true, "skip"},
        {"best run over a lower best, to the end", true, true, "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithALongOffer();
        PlayRun(4);
        if (c.fromHome) {
            if (c.lowerBest) {
                StoreBehindTheGame("best_score", 0);
                StoreBehindTheGame("coin", 0);
            }
            Launch();
            ASSERT_TRUE(Shown(BEST_RUN));
        }
        const Stored before = Snapshot();
        const int32_t coins = World().Data().GetTotalCoin();
        const int32_t bestScore = World().Data().GetBestScore();
        Tap(c.fromHome ? BEST_RUN : WATCH_AGAIN);
        ASSERT_NE(Watching(), nullptr) << "the tap did not show the run";
        const std::string exit = c.exit;
        if (exit == "back") {
            Seconds(1);
            Tap("WatchPanel/bar/backButton");
        } else if (exit == "key") {
            Seconds(1);
            World().Input().PressBack();
            Frame();
        } else {
            if (exit == "skip") Tap("WatchPanel/bar/skipButton");
            for (int i = 0; i < 60 * 90 && Watching(); ++i) Frame();
        }
        ASSERT_EQ(Watching(), nullptr) << "still watching";
        EXPECT_EQ(before, Snapshot()) << "the data folder changed";
        ASSERT_TRUE(RunUntilHome()) << "home did not settle";
        EXPECT_EQ(World().Data().GetTotalCoin(), coins);
        EXPECT_EQ(World().Data().GetBestScore(), bestScore);
        Seconds(1.5f);  // the game-start report's moment
        EXPECT_EQ(before, Snapshot()) << "the game came back as a new launch";
    }
}

TEST_F(WatchingTest, TheBarStepsTheReplayOneTwoOrFourStepsAFrameAndSkipEndsAtTheRecordedOutcome) {
    LaunchWithALongOffer();
    PlayRun(8);
    ASSERT_TRUE(lastRun_);
    Tap(WATCH_AGAIN);
    ASSERT_NE(Watching(), nullptr);
    Seconds(0.5f);
    for (const int speed : {2, 4, 1}) {
        Tap("WatchPanel/bar/speed" + std::to_string(speed) + "Button");
        for (int frame = 0; frame < 5; ++frame) {
            const int32_t step = Watching()->Step();
            Frame();
            EXPECT_EQ(Watching()->Step() - step, speed) << "at " << speed << "x";
        }
    }
    Tap("WatchPanel/bar/skipButton");
    ASSERT_TRUE(Watching()->Done()) << "one frame skips every step left";
    EXPECT_EQ(Watching()->Outcome().score, lastRun_->outcome.score);
    EXPECT_EQ(Watching()->Outcome().coins, lastRun_->outcome.coins);
    EXPECT_EQ(Watching()->Outcome().steps, lastRun_->outcome.steps);
    EXPECT_EQ(Watching()->Outcome().hash, lastRun_->outcome.hash);
    // The end stays on screen a moment, then the game is back home.
    int frames = 0;
    for (; frames < 300 && Watching(); ++frames) Frame();
    EXPECT_EQ(frames, WorldSwap::END_HOLD_FRAMES) << "frames the end stayed after the skip";
    EXPECT_EQ(Watching(), nullptr);
    EXPECT_TRUE(RunUntil("OnGameReady", 3));
}

}  // namespace
}  // namespace zentrak
