// The program opens its text libraries itself, at run time, and they bring their own libraries
// (FreeType, HarfBuzz...): without them every screen would lack its texts. This test process
// links them, so the screens it draws are the reference.

#include <gtest/gtest.h>

#include <string>

#include "app/Demo.h"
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

}  // namespace
}  // namespace zentrak
