#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "app/demo/Demo.h"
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
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(
            png_image_begin_read_from_file(&image, dir.File(std::string("shots/") + name + ".png").c_str()),
            0)
            << image.message;
        EXPECT_EQ(image.width, 720u);
        EXPECT_EQ(image.height, 1280u);
        png_image_free(&image);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
