#pragma once
// PieceChecker: checks the level pieces of a folder and reports one line per piece file: that it
// reads, its floor child and height, that every child's tag is one the ball knows, that the line
// meets x = 0 at both edges, that every gap and obstacle can be reached from the line (else it is
// decoration), and how often two players get across two copies of it in a row (without shields
// or wings) in seeded tries: the autopilot, which foresees every moving element, and the
// human-like player, which reacts late and moves a finger at a person's speed. A line piece
// passes when both pass often enough. `zentrak --check-pieces [DIR]` runs it.

#include <cstdio>
#include <string>
#include <vector>

#include "app/bots/HumanPlayer.h"
#include "playfield/LevelPiece.h"

namespace zentrak {

class PieceChecker {
public:
    enum class Pilot { Autopilot, Human };
    struct Options {
        int autopilotTries = 50;
        int humanTries = 50;
        double autopilotRate = 0.95;  // share of tries that must pass
        double humanRate = 0.9;
        uint32_t seed = 1;
        HumanPlayer::Limits human;  // the human-like player's reaction, finger speed and aim
    };
    struct Report {
        std::string file;
        bool ok = false;
        int autopilotPassed = 0;  // tries passed (line pieces)
        int humanPassed = 0;
        int autopilotTries = 0;
        int humanTries = 0;
        std::string line;  // "PASS file name: ..." or "FAIL file: what is wrong"
    };

    // One piece file; line pieces are tried after start (null: they fail for want of one).
    static Report CheckFile(const std::string& path, const LevelPieceRef& start, const Options& options);
    // The piece files of dir in the order the game reads them.
    static std::vector<std::string> PieceFiles(const std::string& dir);
    // Tries (of `tries`) in which the pilot got past two copies of piece laid after start.
    static int Passes(const LevelPieceRef& start, const LevelPieceRef& piece, int tries, uint32_t seed,
                      Pilot pilot, const HumanPlayer::Limits& human = {});
    // Names of the gaps and obstacles that never come within touch of a ball on the line (on the
    // painted fixed line or on a moving floor), wherever their motion takes them.
    static std::vector<std::string> Unreachable(const LevelPiece& piece);
    // Prints every report to out as it is made; the exit status: 0 only when every piece passed.
    static int Run(const std::string& dir, const Options& options, std::FILE* out);
};

}  // namespace zentrak
