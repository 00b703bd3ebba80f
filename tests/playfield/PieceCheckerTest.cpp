#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/PieceChecker.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

std::string LevelsDir() { return std::string(ZENTRAK_ASSETS_DIR) + "/levels"; }

TEST(PieceCheckerTest, ShipsAStartPieceAndEnoughLinePieces) {
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(LevelsDir());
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
    PieceChecker::Options options;
    options.autopilotTries = options.humanTries = 1;
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(PieceChecker::Run(dir.string(), options, out), 1);
    std::rewind(out);
    char text[512] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    const std::string printed(text, n);
    EXPECT_NE(printed.find("PASS 00_start.xml"), std::string::npos) << printed;
    EXPECT_NE(printed.find("FAIL 01_bad.xml: the line must end at x = 0 on the top edge"), std::string::npos)
        << printed;
    std::filesystem::remove_all(dir);
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
