#pragma once
// PieceChecker: checks the level pieces of a folder and reports one line per piece file: that it
// reads, its floor child and height, that every child's tag is one the ball knows, that the line
// meets x = 0 at both edges, and that the autopilot gets across two copies of it in a row (without
// shields or wings) in enough seeded tries. `zentrak --check-pieces [DIR]` runs it.

#include <cstdio>
#include <string>
#include <vector>

#include "playfield/LevelPiece.h"

namespace zentrak {

class PieceChecker {
public:
    struct Options {
        int tries = 20;
        double passRate = 0.95;
        uint32_t seed = 1;
    };
    struct Report {
        std::string file;
        bool ok = false;
        int passed = 0;  // tries passed (line pieces)
        int tries = 0;
        std::string line;  // "PASS file name: ..." or "FAIL file: what is wrong"
    };

    static std::vector<Report> CheckDirectory(const std::string& dir, const Options& options);
    // One piece file; line pieces are tried after start (null: they fail for want of one).
    static Report CheckFile(const std::string& path, const LevelPieceRef& start, const Options& options);
    // The piece files of dir in the order the game reads them.
    static std::vector<std::string> PieceFiles(const std::string& dir);
    // Tries (of `tries`) in which the autopilot got past two copies of piece laid after start.
    static int Passes(const LevelPieceRef& start, const LevelPieceRef& piece, int tries, uint32_t seed);
    // Prints every report to out as it is made; the exit status: 0 only when every piece passed.
    static int Run(const std::string& dir, const Options& options, std::FILE* out);
};

}  // namespace zentrak
