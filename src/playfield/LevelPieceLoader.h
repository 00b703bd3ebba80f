#pragma once
// LevelPieceLoader: reads level pieces from XML files (one piece per file) and checks that each
// is well formed and fits the chain: the line leaves the bottom edge and reaches the top edge at
// x = 0, vertically; breaks are short enough to cross with a quick drag; every value is in range.
//
// File format (all lengths in world units, angles in degrees):
//   <piece name="..." kind="start|line">
//     <floor width="1.2"> <line points="0,0 0,2 1.5,4 ..."/> ... </floor>
//     <gap      shape="box|circle|cross" x y [width height | radius | length thickness] [rotation]/>
//     <obstacle ...same...> [<motion rotating=... movingInCircle=... (LevelObject settings)/>] </obstacle>
//     <floorMove x y width height [rotation]> <motion .../> </floorMove>
//     <coin x y [active="false"]/>
//   </piece>
// The line's polylines run upward in file order; the space between two of them is a break.

#include <cstdint>
#include <string>
#include <vector>

#include "playfield/LevelPiece.h"

namespace zentrak {

struct LevelPieceSet {
    LevelPieceRef start;               // the start piece, or null
    std::vector<LevelPieceRef> lines;  // line pieces in file-name order
    std::vector<std::string> errors;   // one line per rejected file: "<file>: <what is wrong>"
    // Fnv64 of RULES_VERSION, then of every regular file of the folder (name, then bytes) in
    // name order, *.xml or not: the folder's part of a replay's content hash. Set by LoadDirectory.
    uint64_t folderHash = 0;
};

class LevelPieceLoader {
public:
    // Rises when the play field's rules change in a way the content files do not show.
    static constexpr uint32_t RULES_VERSION = 1;
    static constexpr float MAX_BREAK = 1.5f;       // visible length of a break (cap to cap)
    static constexpr float MIN_END_RUN = 0.6f;     // vertical run of the line at both edges
    static constexpr float MAX_HALF_WIDTH = 3.0f;  // |x| of any element, so it stays in the view
    static constexpr float MAX_RANGE = 3.0f;       // movingRange of a moving element
    // Sizes: a few times the largest shipped piece's, far below what would reach out of the view
    // by whole screens (the shipped pieces are at most 15.5 high, 5.4 for a shape, 0.6 a radius).
    static constexpr float MAX_HEIGHT = 60.0f;  // top edge of a piece
    static constexpr float MAX_EXTENT = 20.0f;  // width, height, length and thickness of a shape
    static constexpr float MAX_RADIUS = 3.0f;   // a circle's
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;
    // Counts a piece may hold: a few times what a hand-made piece needs, far below what would
    // stall the frame that lays it.
    static constexpr size_t MAX_LINES = 16;     // polylines of the floor
    static constexpr size_t MAX_POINTS = 256;   // points of one polyline
    static constexpr size_t MAX_ELEMENTS = 48;  // gaps, obstacles and moving floors together
    static constexpr size_t MAX_COINS = 96;

    // Parses one piece from XML text. On failure returns null and sets error (no file prefix).
    static LevelPieceRef Parse(const std::string& text, const std::string& file, std::string& error);
    // Reads and parses one file (a regular file of at most MAX_FILE_BYTES: a FIFO or a device is
    // refused without waiting on it); error is prefixed by nothing (the caller names the file).
    static LevelPieceRef LoadFile(const std::string& path, std::string& error);
    // Every *.xml in dir, in file-name order, and the folder's hash, each file read once. Never
    // throws; rejected files land in errors.
    static LevelPieceSet LoadDirectory(const std::string& dir);

    // Geometry checks of a parsed piece; empty when it fits the chain.
    static std::string Check(const LevelPiece& piece);
};

}  // namespace zentrak
