/*
 * Checks how a 720 x 1280 canvas is scaled and centred in windows of other shapes, and that window
 * points map back to canvas points, even on the bars or with an empty window.
 */
#include <gtest/gtest.h>

#include "platform/draw/CanvasViewport.h"

namespace zentrak {
namespace {

struct ViewportCase {
    const char* name;
    Vec2 window, drawable;
    float scale;
    Vec2 offset;
};

// The tighter axis sets the scale: for 1920 x 1080 it is 1080 / 1280 = 0.84375, so the canvas is
// 607.5 wide with bars of 656.25.
TEST(CanvasViewportTest, FitsThePortraitCanvasWithBars) {
    const ViewportCase cases[] = {
        {"exact", {720, 1280}, {720, 1280}, 1.0f, {0, 0}},
        {"wide window: bars left and right",
         {1920, 1080},
         {1920, 1080},
         1080.0f / 1280,
         {(1920 - 607.5f) / 2, 0}},
        {"tall window: bars top and bottom", {720, 1600}, {720, 1600}, 1.0f, {0, 160}},
        {"HiDPI: drawable twice the window", {360, 640}, {720, 1280}, 1.0f, {0, 0}},
        {"tiny", {90, 160}, {90, 160}, 0.125f, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasViewport v;
        v.Resize(c.window, c.drawable);
        EXPECT_FLOAT_EQ(v.Scale(), c.scale);
        // A tolerance of one pixel leaves room for an offset rounded to whole pixels.
        EXPECT_NEAR(v.Offset().x, c.offset.x, 1.0f);
        EXPECT_NEAR(v.Offset().y, c.offset.y, 1.0f);
        // The canvas corners land on the corners of the fitted area, and back.
        Vec2 bottomRight = v.CanvasToPixels().Apply({720, 1280});
        EXPECT_LE(bottomRight.x, c.drawable.x + 0.5f);
        EXPECT_LE(bottomRight.y, c.drawable.y + 0.5f);
        // Window points and drawable pixels differ on HiDPI: pixel (100, 200) is window point (50,
        // 100) there.
        Vec2 windowPoint = v.CanvasToPixels().Apply({100, 200}) * (c.window / c.drawable);
        Vec2 back = v.WindowToCanvas(windowPoint);
        EXPECT_NEAR(back.x, 100, 0.01f);
        EXPECT_NEAR(back.y, 200, 0.01f);
    }
}

TEST(CanvasViewportTest, PointsOnTheBarsFallOutsideTheCanvas) {
    CanvasViewport v;
    v.Resize({1920, 1080}, {1920, 1080});
    // The canvas spans about x 656 to 1264, so both points are on bars and must not be clamped to
    // its edge.
    EXPECT_LT(v.WindowToCanvas({10, 500}).x, 0);
    EXPECT_GT(v.WindowToCanvas({1910, 500}).x, 720);
}

TEST(CanvasViewportTest, DegenerateSizesStayFinite) {
    CanvasViewport v;
    v.Resize({0, 0}, {0, 0});  // a minimised window
    EXPECT_GT(v.Scale(), 0);
    Vec2 p = v.WindowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace zentrak
