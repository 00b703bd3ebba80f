#include "app/Demo.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// The whole demo: the autopilot plays, every screen is drawn and written as a 720 x 1280 PNG.
TEST(DemoTest, WritesAScreenshotOfEveryScreen) {
    test::ResetGlobals();
    test::TempDir dir;
    DemoOptions options;
    options.dir = dir.Path() + "/shots";  // made by the demo
    options.runs = 1;
    EXPECT_EQ(Demo::Run(options), 0);
    for (const char* name : {"home", "run", "continue", "result", "shop", "coinshop", "bonus"}) {
        SCOPED_TRACE(name);
        SDL_Surface* image = IMG_Load(dir.File(std::string("shots/") + name + ".png").c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, 720);
        EXPECT_EQ(image->h, 1280);
        SDL_FreeSurface(image);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
