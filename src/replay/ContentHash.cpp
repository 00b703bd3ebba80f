/*
 * Continues the folder's hash with both level tables and two single values; the order of the adds
 * shapes the result, so reordering them breaks matches with recorded hashes.
 */
#include "replay/ContentHash.h"

#include "core/GameData.h"
#include "platform/base/Fnv64.h"

namespace zentrak {

uint64_t ContentHash::Of(uint64_t folderHash, const GameData& data) {
    Fnv64 h(folderHash);
    for (const auto* table : {&data.speedLevelData, &data.scoreLevelData})
        for (const auto& [level, record] : *table) {
            h.Add(level);
            h.Add(record.factor);
        }
    h.Add(data.continueScore);
    h.Add(data.levelMax);
    return h.Value();
}

}  // namespace zentrak
