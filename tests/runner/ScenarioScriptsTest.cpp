// Every road as a script for the headless runner: each plays the same way twice, byte for byte,
// and raises the events of its road in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/JsonValue.h"
#include "runner/RunZentrak.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// One row of the test table: the script to play and what its trace has to show.
struct Road {
    const char* script;  // in tests/scenarios
    Events events;       // hub events of the trace, without the touch reports and the play field's
    // Whether the trace must hold a quit record; a road that is not marked fails if one appears.
    bool quits = false;
    const char* log = nullptr;  // a log line the road writes (its start)
};

// A run lost soon after its start goes from the loss straight to OnGameResult, with no offer to
// continue in between.
const Events kShortRunLost = {"OnGameStart",     "OnPlayerTouchStart", "OnGameOver",
                              "OnShieldItemSet", "OnWingItemSet",      "OnBestScore",
                              "OnCurCoinSet",    "OnGameResult",       "OnTotalCoinSet"};

// Strings the parts together in the order given and keeps repeats, because the test compares order
// and number of events exactly.
Events Join(std::initializer_list<Events> parts) {
    Events all;
    for (const Events& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// These lists are filled at program start in the order they stand here, and kRoads copies from
// them, so they have to stay above it.
const Events kReady = {"OnGameHome", "OnGameReady"};
// Stops before the result, because what follows a longer run depends on whether it is continued or
// given up.
const Events kLost = {"OnGameOver", "OnShieldItemSet", "OnWingItemSet", "OnBestScore", "OnCurCoinSet"};
// A visit to the coin shop that changes the total and returns home. The two roads that offer a
// continue for coins start with it.
const Events kFreeCoins = {"OnGameShop2", "OnTotalCoinSet", "OnGameHome", "OnGameReady"};
// A steered run long enough for an offer: the autopilot lets go, the script takes the ball again.
const Events kSteered = {"OnGameStart", "OnPlayerTouchStart", "OnPlayerTouchUp", "OnPlayerTouchStart"};
// Home after the result, where the first real offer waits (it came while the run lasted).
const Events kHomeToTheOffer = {"OnGameHome",     "OnGameBonus",    "OnBonusCoin",
                                "OnTotalCoinSet", "OnTotalCoinSet", "OnGameResume"};

// A row that ends after its events expects no quit and no particular log line.
// continue_video_skipped and continue_no_video raise the same events, so only their log text tells
// them apart. The script name also becomes part of the test name, so it must be unique and use
// just letters, digits and underscores.
const Road kRoads[] = {
    {"startup_ready", kReady},
    {"first_offer",
     Join({kReady,
           {"OnGameShop", "OnGameHome", "OnGameBonus", "OnBonusCoin", "OnTotalCoinSet", "OnTotalCoinSet",
            "OnGameResume"}}),
     false, "Bonus claim: "},
    {"ready_buttons", Join({kReady,
                            {"OnGameBonus", "OnTotalCoinSet", "OnGameResume", "OnGameShop"},
                            kReady,
                            {"OnGameShop2"},
                            kReady})},
    {"exit_no", Join({kReady, {"OnGameExit", "OnGameResume"}})},
    {"exit_yes", Join({kReady, {"OnGameExit"}}), true},
    {"run_result_retry",
     Join({kReady, kShortRunLost, kReady, {"OnGameStart", "OnPlayerTouchStart", "OnPlayerTouchUp"}})},
    {"run_result_back", Join({kReady, kShortRunLost, kReady})},
    {"upgrade_shop", Join({kReady,
                           {"OnGameShop2", "OnTotalCoinSet"},
                           kReady,
                           {"OnGameShop", "OnShieldItemPurchase"},
                           kReady})},
    {"coin_shop_video", Join({kReady,
                              {"OnGameShop2", "OnTotalCoinSet"},
                              kReady,
                              {"OnGameShop2", "OnGameHome", "OnGameBonus", "OnBonusCoin", "OnTotalCoinSet",
                               "OnTotalCoinSet", "OnGameResume", "OnGameShop2"},
                              kReady})},
    {"continue_coins",
     Join({kReady,
           kFreeCoins,
           kSteered,
           kLost,
           {"OnGameContinueCoin", "OnTotalCoinSet", "OnGameContinue", "OnPlayerTouchStart"},
           kLost,
           {"OnGameResult", "OnTotalCoinSet"},
           kHomeToTheOffer}),
     false},
    {"continue_declined",
     Join({kReady,
           kFreeCoins,
           kSteered,
           kLost,
           {"OnGameContinueCoin", "OnGameResult", "OnTotalCoinSet"},
           kHomeToTheOffer}),
     false},
    {"continue_video_finished",
     Join({kReady,
           kSteered,
           kLost,
           {"OnGameContinueVideo", "OnGameContinue", "OnPlayerTouchStart"},
           kLost,
           {"OnGameResult", "OnTotalCoinSet"},
           kHomeToTheOffer}),
     false, "Finished"},
    {"continue_video_skipped",
     Join({kReady,
           kSteered,
           kLost,
           {"OnGameContinueVideo", "OnGameResult", "OnTotalCoinSet"},
           kHomeToTheOffer}),
     false, "Skipped"},
    {"continue_no_video",
     Join({kReady,
           kSteered,
           kLost,
           {"OnGameContinueVideo", "OnGameResult", "OnTotalCoinSet"},
           kHomeToTheOffer}),
     false, "Ad Not Ready"},
};

// GoogleTest finds this function through the type's namespace and prints the script name for a
// parameter, instead of its raw bytes.
void PrintTo(const Road& r, std::ostream* os) {
    *os << r.script;
}

class ScenarioScriptsTest : public ::testing::TestWithParam<Road> {
protected:
    ScenarioScriptsTest() { test::ResetGlobals(); }
    ~ScenarioScriptsTest() override { test::ResetGlobals(); }

    // Starts from the folder that holds the assets: for root/assets and exit_no this gives
    // root/tests/scenarios/exit_no.txt. The assets path must not end in a slash, or parent_path
    // would only drop the slash.
    static std::string Script(const char* name) {
        return (fs::path(ZENTRAK_ASSETS_DIR).parent_path() / "tests" / "scenarios" /
                (std::string(name) + ".txt"))
            .string();
    }

    test::TempDir dir;
};

TEST_P(ScenarioScriptsTest, PlaysTheSameTwiceAndRaisesTheRoadsEvents) {
    const Road& road = GetParam();
    // Checked first, so that a mistyped name in the table is reported as a missing file and not as
    // a failed run.
    ASSERT_TRUE(fs::exists(Script(road.script))) << Script(road.script);
    std::string traces[2];
    for (std::string& trace : traces) {
        // With --memory no data folder is given, so nothing has to be cleared between the two
        // runs. Clock, seed and language are fixed because each of them could change the trace.
        const auto run = test::RunZentrak({"--headless", "--memory", "--now", "2026-01-15 12:00:00", "--seed",
                                           "5", "--language", "English", "--frames", "60", "--script",
                                           Script(road.script), "--trace", dir.File("trace.jsonl")});
        ASSERT_EQ(run.status, 0) << run.err;
        trace = test::ReadFile(dir.File("trace.jsonl"));
    }
    EXPECT_EQ(traces[0], traces[1]);

    // One trace is enough from here on, since the two were just compared.
    Events events;
    bool quit = false, logged = false;
    std::istringstream lines(traces[0]);
    for (std::string line; std::getline(lines, line);) {
        const auto v = JsonValue::Parse(line);
        ASSERT_TRUE(v) << line;
        if (v->Find("quit")) quit = true;
        // road.log is null for roads without a log line, so it is tested before it is used. Only
        // the start has to match, as the rest of the line may carry changing details.
        if (const JsonValue* log = v->Find("log"); log && road.log && log->Text().starts_with(road.log))
            logged = true;
        // Quit and log records have no event, so they are noted above and then skipped here.
        const JsonValue* event = v->Find("event");
        // The play field's own reports (pieces passed, coins, items spent) depend on the line.
        if (!event || event->Text() == "OnPlayerTouchDown" || event->Text().starts_with("OnLevel")) continue;
        events.push_back(event->Text());
    }
    // Compares the whole list: a missing, extra or misplaced event fails the road.
    EXPECT_EQ(events, road.events);
    EXPECT_EQ(quit, road.quits);
    EXPECT_TRUE(!road.log || logged) << "no log line " << road.log;
}

// Names each test after its script instead of a number, so a failure shows the road and one road
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Roads, ScenarioScriptsTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
}  // namespace zentrak
