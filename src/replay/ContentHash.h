#pragma once
// ContentHash: a 64-bit hash of the game content a run depends on: every file of the level
// pieces' folder (names and bytes, in name order) and the tables of the player data that the
// play field reads (speed and score levels, the continue's threshold). A replay names the content
// it was played on; one made on other content is refused rather than re-played into nonsense.

#include <cstdint>
#include <string>

namespace zentrak {

class GameData;

class ContentHash {
public:
    // Rises when the play field's rules change in a way the content files do not show.
    static constexpr uint32_t RULES_VERSION = 1;
    static uint64_t Of(const std::string& levelsDir, const GameData& data);
};

}  // namespace zentrak
