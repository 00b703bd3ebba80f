#pragma once
// Records carried between the player data, the hub events and the screens. GameData owns them
// and hands out references; readers only read.

#include <cstdint>
#include <string>

namespace zentrak {

// One step of the speed or the score upgrade table.
struct PowerupData {
    std::string info;          // description shown in the upgrade shop
    int32_t level = 0;         // 0 .. the table's maximum
    float factor = 0;          // effect of the level
    int32_t requiredCoin = 0;  // price of moving to this level from the one below
};

// The price of one consumable item.
struct PowerupItemData {
    int32_t requiredCoin = 0;
};

// The current bonus offer as read back from the preference store.
struct BonusData {
    int32_t type = 0;           // BONUS_NONE, BONUS_SCORE or BONUS_FREE
    int32_t coin = 0;           // coins the offer grants
    int32_t requiredScore = 0;  // score one run must reach (score offers)
    std::string endTime;        // moment the offer ends, as stored text
};

}  // namespace zentrak
