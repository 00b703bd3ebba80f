#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/bots/PieceChecker.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

std::string LevelsDir() {
    return std::string(ZENTRAK_ASSETS_DIR) + "/levels";
}

// One case per shipped piece file, so that they run side by side.
class ShippedPieceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { test::ResetGlobals(); }
    void TearDown() override { test::ResetGlobals(); }
};

// The piece reads, has one floor of the right height, known tags, meets x = 0, every gap and
// obstacle can be reached from the line, and both players cross two copies of it in a row (no
// shields or wings) often enough: the autopilot in 95 % of seeded tries (here: all 10), the
// newcomer-like player (its default limits) in 90 % of 30, as `zentrak --check-pieces --tries 30`
// asks; the seed is fixed, so the outcome is the same on every run.
TEST_P(ShippedPieceTest, Passes) {
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(LevelsDir());
    PieceChecker::Options options;
    options.autopilotTries = 10;
    options.humanTries = 30;
    const auto report = PieceChecker::CheckFile(GetParam(), set.start, options);
    std::printf("%s\n", report.line.c_str());
    EXPECT_TRUE(report.ok) << report.line;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedPieceTest, ::testing::ValuesIn(PieceChecker::PieceFiles(LevelsDir())),
                         [](const auto& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace zentrak
