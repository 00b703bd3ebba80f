/*
 * Tests the piece checker at three levels. The shipped folder must load without errors, a
 * temporary folder with one good and two faulty pieces must give the right report and exit value,
 * and single parsed pieces must have the right elements listed as unreachable. The temporary
 * folder borrows the shipped start piece, so the report test also depends on that file passing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/bots/PieceChecker.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

std::string LevelsDir() {
    return std::string(ZENTRAK_ASSETS_DIR) + "/levels";
}

TEST(PieceCheckerTest, ShipsAStartPieceAndEnoughLinePieces) {
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(LevelsDir());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
    ASSERT_NE(set.start, nullptr);
    EXPECT_GE(set.lines.size(), 30u);
}

// A folder with a broken piece: the checker names the file and the fault and reports failure.
TEST(PieceCheckerTest, ReportsABrokenPieceAndFails) {
    test::ResetGlobals();
    const auto dir = std::filesystem::temp_directory_path() / "zentrak_piece_checker";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(LevelsDir() + "/00_start.xml", dir / "00_start.xml");
    std::ofstream(dir / "01_bad.xml") << "<piece name=\"bad\" kind=\"line\"><floor><line points=\"0,0 1,5\"/>"
                                         "</floor></piece>";
    // This piece parses, so only the reach check can fail it: the hole begins at x = 2, well away
    // from the line around x = 0.
    std::ofstream(dir / "02_far_hole.xml")
        << "<piece name=\"far_hole\" kind=\"line\"><floor><line points=\"0,0 0,5\"/>"
           "</floor><gap name=\"hole\" shape=\"circle\" x=\"2.5\" y=\"2\" "
           "radius=\"0.5\"/></piece>";
    PieceChecker::Options options;
    // The two failures expected below are about shape, not play, so one try of each kind is
    // enough.
    options.autopilotTries = options.humanTries = 1;
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(PieceChecker::Run(dir.string(), options, out), 1);
    // A stream that was just written must be repositioned before it is read.
    std::rewind(out);
    char text[512] = {};
    // At most 511 bytes are read, so the expected lines have to fit within that much of the
    // report.
    const size_t n = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    const std::string printed(text, n);
    EXPECT_NE(printed.find("PASS 00_start.xml"), std::string::npos) << printed;
    EXPECT_NE(printed.find("FAIL 01_bad.xml: the line must end at x = 0 on the top edge"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("FAIL 02_far_hole.xml: decoration only: 'hole' cannot be reached from the line"),
              std::string::npos)
        << printed;
    std::filesystem::remove_all(dir);
    test::ResetGlobals();
}

// A gap or obstacle matters when a ball centred anywhere on the painted line (or on a moving floor)
// can touch it, wherever its motion takes it; otherwise it is decoration.
TEST(PieceCheckerTest, FindsGapsAndObstaclesThatCannotBeReached) {
    struct Case {
        const char* what;
        const char* elements;  // XML inside <piece>, after a straight line of width 1.2 from y 0 to 10
        bool reached;
    };
    // The line's edge is at x = 0.6. The first hole begins at 1.3 - 0.45 = 0.85, within touch of a
    // ball centred there; the second begins at 1.15, too far. The stroking block's near side moves
    // from 2.3 to 0.5, but at 90 degrees its x stays put. The bar's near end comes to 0.6 when it
    // lies flat, against 1.7 upright. The sliding floor's edge gets to 1.8, close to the hole that
    // begins at 2.
    const Case cases[] = {
        {"a hole beside the line, touched from its edge",
         R"(<gap name="e" shape="circle" x="1.3" y="5" radius="0.45"/>)", true},
        {"a hole beyond touch of the line's edge",
         R"(<gap name="e" shape="circle" x="1.6" y="5" radius="0.45"/>)", false},
        {"a block far out that strokes in to the line",
         R"(<obstacle name="e" shape="box" x="2.5" y="5" width="0.4" height="0.4"><motion moving="true" movingRange="1.8"/></obstacle>)",
         true},
        {"a block far out that strokes along, never near",
         R"(<obstacle name="e" shape="box" x="2.5" y="5" width="0.4" height="0.4"><motion moving="true" movingRange="1.8" movingAngle="90"/></obstacle>)",
         false},
        {"a bar standing upright that turns to sweep over the line",
         R"(<obstacle name="e" shape="box" x="1.8" y="5" width="2.4" height="0.2" rotation="90"><motion rotating="true" angleFixed="true"/></obstacle>)",
         true},
        {"the same bar, standing still",
         R"(<obstacle name="e" shape="box" x="1.8" y="5" width="2.4" height="0.2" rotation="90"/>)", false},
        {"a hole only a sliding floor comes near",
         R"(<floorMove name="f" x="0" y="5" width="1.2" height="3"><motion moving="true" movingRange="1.2"/></floorMove>
            <gap name="e" shape="circle" x="2.4" y="5" radius="0.4"/>)",
         true},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"(<piece name="p" kind="line"><floor><line points="0,0 0,10"/></floor>)") +
            c.elements + "</piece>";
        std::string error;
        const LevelPieceRef piece = LevelPieceLoader::Parse(text, "p.xml", error);
        // Stops the test here, because the piece is dereferenced next.
        ASSERT_TRUE(piece) << c.what << ": " << error;
        const std::vector<std::string> unreachable = PieceChecker::Unreachable(*piece);
        EXPECT_EQ(unreachable.empty(), c.reached) << c.what;
        if (!c.reached) {
            // The result lists element names, so exactly the one under test must appear.
            EXPECT_EQ(unreachable, std::vector<std::string>{"e"}) << c.what;
        }
    }
}

}  // namespace
}  // namespace zentrak
