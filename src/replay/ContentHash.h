#pragma once
// ContentHash: a 64-bit hash of the game content a run depends on: every file of the level
// pieces' folder (names and bytes, in name order) and the tables of the player data that the
// play field reads (speed and score levels, the continue's threshold). A replay names the content
// it was played on; one made on other content is refused rather than re-played into nonsense.
// The folder's part is taken by the piece loader as it reads the files (LevelPieceSet::folderHash),
// so no file is read twice; the tables are added here.

#include <cstdint>

namespace zentrak {

class GameData;

class ContentHash {
public:
    // folderHash: the pieces' LevelPieceSet::folderHash.
    static uint64_t Of(uint64_t folderHash, const GameData& data);
};

}  // namespace zentrak
