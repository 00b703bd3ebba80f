// The program opens its text libraries itself, at run time, and they bring their own libraries
// (FreeType, HarfBuzz...): without them every screen would lack its texts. This test process
// links them, so the screens it draws are the reference.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/demo/Demo.h"
#include "runner/RunZentrak.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

TEST(TextLibrariesTest, TheProgramDrawsTheTextsThisProcessDraws) {
    test::TempDir dir;
    test::ResetGlobals();
    DemoOptions here;
    here.dir = dir.File("here");
    ASSERT_EQ(Demo::Run(here), 0);
    test::ResetGlobals();
    const test::RunResult program = test::RunZentrak(
        {"--demo", dir.File("program")}, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(program.status, 0) << program.err;
    for (const char* screen : {"home", "run", "continue", "result", "shop", "coinshop", "bonus"}) {
        const std::string file = std::string("/") + screen + ".png";
        EXPECT_TRUE(test::ReadFile(dir.File("program") + file) == test::ReadFile(dir.File("here") + file))
            << screen << " differs from this process's drawing";
    }
}

// Without fontconfig no face can be found: the log says why, once, before the faces it lacks,
// and the game plays on without texts.
TEST(TextLibrariesTest, AFontFinderThatCannotBeOpenedIsNamedOnce) {
    test::TempDir dir;
    test::WriteFile(dir.File("libfontconfig.so.1"), "not a library");  // found first, and fails to load
    const test::RunResult program = test::RunZentrak(
        {"--memory", "--seconds", "1"},
        {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"LD_LIBRARY_PATH", dir.Path()}});
    ASSERT_EQ(program.status, 0) << program.err;
    std::istringstream lines(program.err);
    int told = 0, toldBeforeAFace = 0;
    bool faceMissing = false;
    for (std::string line; std::getline(lines, line);) {
        faceMissing |= line.starts_with("Font not found: ");
        if (line.find("libfontconfig.so.1") == std::string::npos) continue;
        ++told;
        toldBeforeAFace += !faceMissing;
    }
    EXPECT_TRUE(faceMissing) << program.err;
    EXPECT_EQ(told, 1) << program.err;
    EXPECT_EQ(toldBeforeAFace, 1) << program.err;
}

}  // namespace
}  // namespace zentrak
