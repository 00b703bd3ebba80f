/*
 * Pins the speed and score upgrade tables, levels 0 to 10, and the way the current and next
 * records are found from a stored level. Lookups return pointers to the table's records, or null
 * outside the range, so a caller must check before dereferencing.
 */
#include <string>

#include "core/GameData.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

class ProgressionTablesTest : public GameTest {};

TEST_F(ProgressionTablesTest, SpeedAndScoreTables) {
    const char* speedInfo[] = {"Lv0: 0%",  "Lv1: -1%", "Lv2: -2%", "Lv3: -3%", "Lv4: -4%",  "Lv5: -5%",
                               "Lv6: -6%", "Lv7: -7%", "Lv8: -8%", "Lv9: -9%", "Lv10: -10%"};
    // Written out as literals because the comparison is exact, and a value computed in steps of
    // 0.01f could differ in the last bit.
    const float speedFactor[] = {1.0f, 0.99f, 0.98f, 0.97f, 0.96f, 0.95f, 0.94f, 0.93f, 0.92f, 0.91f, 0.90f};
    const char* scoreInfo[] = {"Lv0: 0",   "Lv1: +6",  "Lv2: +12", "Lv3: +18", "Lv4: +24", "Lv5: +30",
                               "Lv6: +36", "Lv7: +42", "Lv8: +48", "Lv9: +54", "Lv10: +60"};
    const GameData& d = Data();
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const PowerupData* speed = d.GetSpeedLevelData(i);
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->level, i);
        EXPECT_EQ(speed->info, speedInfo[i]);
        EXPECT_EQ(speed->factor, speedFactor[i]);  // the nearest single-precision value, exactly
        // Grows linearly: level 3 costs 900 and level 10 costs 3000.
        EXPECT_EQ(speed->requiredCoin, 300 * i);

        const PowerupData* score = d.GetScoreLevelData(i);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->level, i);
        EXPECT_EQ(score->info, scoreInfo[i]);
        EXPECT_EQ(score->factor, 6.0f * i);
        EXPECT_EQ(score->requiredCoin, 250 * i);
    }
    // The nearest levels on either side of the table, where an off-by-one in the bounds check
    // would show.
    for (int outside : {-1, 11}) {
        EXPECT_EQ(d.GetSpeedLevelData(outside), nullptr);
        EXPECT_EQ(d.GetScoreLevelData(outside), nullptr);
    }
    EXPECT_EQ(d.GetShieldItemData().requiredCoin, 30);
    EXPECT_EQ(d.GetWingItemData().requiredCoin, 50);
}

TEST_F(ProgressionTablesTest, CurrentAndNextRecords) {
    struct Case {
        int level;
        int next;  // -1: no next record
    } cases[] = {{0, 1}, {9, 10}, {10, -1}, {14, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        store.Clear();
        store.SetInt("speed_level", c.level);
        store.SetInt("score_level", c.level);
        // Reset after the store is filled, because the levels are read when the object is built.
        ResetData();
        const GameData& d = Data();
        const PowerupData* nextSpeed = d.GetNextSpeedLevelData();
        const PowerupData* nextScore = d.GetNextScoreLevelData();
        if (c.next < 0) {
            EXPECT_EQ(nextSpeed, nullptr);
            EXPECT_EQ(nextScore, nullptr);
        } else {
            ASSERT_NE(nextSpeed, nullptr);
            ASSERT_NE(nextScore, nullptr);
            EXPECT_EQ(nextSpeed, d.GetSpeedLevelData(c.next));  // the table's own record
            EXPECT_EQ(nextScore, d.GetScoreLevelData(c.next));
        }
        // For level 14, which loads unclamped, both sides are null: there is no current record
        // either.
        EXPECT_EQ(d.GetCurrentSpeedLevelData(), d.GetSpeedLevelData(c.level));
        EXPECT_EQ(d.GetCurrentScoreLevelData(), d.GetScoreLevelData(c.level));
    }
    store.Clear();
    store.SetInt("speed_level", 9);
    ResetData();
    // From level 9 the next record is level 10, priced at 300 * 10.
    EXPECT_EQ(Data().GetNextSpeedLevelData()->requiredCoin, 3000);
}

}  // namespace
}  // namespace zentrak
