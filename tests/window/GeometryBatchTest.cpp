#include <gtest/gtest.h>

#include "platform/draw/GeometryBatch.h"
#include "platform/sdl/OffscreenTarget.h"

namespace zentrak {
namespace {

// Draws into a small software target and reads pixels back, through SDL's renderer (false) and
// straight into the target's surface (true): both must draw the same shapes.
class GeometryBatchTest : public ::testing::TestWithParam<bool> {
protected:
    GeometryBatchTest() : target(200, 200) {
        SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.Renderer());
    }
    SDL_Color Pixel(int x, int y) {
        SDL_Surface* s = target.Surface();
        Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void Draw() {
        batch.Flush(target.Renderer(), GetParam() ? target.Surface() : nullptr);
        SDL_RenderFlush(target.Renderer());
    }

    OffscreenTarget target;
    GeometryBatch batch;
};

TEST_P(GeometryBatchTest, DiscIsSolidInsideClearOutsideAndBlendedOnTheRim) {
    ASSERT_TRUE(target.Ok());
    batch.FillEllipse(Affine2{}, {100.3f, 100}, {40, 40}, Color{1, 1, 1, 1});  // the rim off pixel centres
    Draw();
    EXPECT_EQ(Pixel(100, 100).r, 255);
    EXPECT_EQ(Pixel(100, 65).r, 255);
    EXPECT_EQ(Pixel(100, 50).r, 0);
    EXPECT_EQ(Pixel(150, 100).r, 0);
    // The rim crosses pixels partly: they take an in-between value instead of a hard step.
    int partial = 0;
    for (int x = 130; x < 150; ++x) {
        Uint8 v = Pixel(x, 100).r;
        if (v > 10 && v < 245) ++partial;
    }
    EXPECT_GE(partial, 1);
}

TEST_P(GeometryBatchTest, TransformSquashesAndMovesShapes) {
    // Half as wide: a coin seen turning.
    Affine2 m = Affine2::Translate({100, 100}) * Affine2::Scale({0.5f, 1});
    batch.FillEllipse(m, {0, 0}, {40, 40}, Color{1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Pixel(100, 135).r, 255);
    EXPECT_EQ(Pixel(125, 100).r, 0);
    EXPECT_EQ(Pixel(115, 100).r, 255);
}

TEST_P(GeometryBatchTest, WideFeatherFadesOutward) {
    batch.FillRoundedRect(Affine2{}, {100, 100}, {100, 100}, 20, Color{1, 1, 1, 1}, 30);
    Draw();
    // Solid at the centre, then ever fainter across the feather, nothing past it.
    Uint8 prev = Pixel(100, 100).r;
    EXPECT_EQ(prev, 255);
    for (int x = 140; x <= 168; x += 4) {
        Uint8 v = Pixel(x, 100).r;
        EXPECT_LE(v, prev) << x;
        prev = v;
    }
    EXPECT_EQ(Pixel(170, 100).r, 0);
}

TEST_P(GeometryBatchTest, CapsuleHasRoundCaps) {
    batch.FillCapsule(Affine2{}, {50, 100}, {150, 100}, 40, Color{1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Pixel(100, 100).r, 255);
    EXPECT_EQ(Pixel(165, 100).r, 255);  // the cap reaches past the end point
    EXPECT_EQ(Pixel(166, 117).r, 0);    // but not into the corner a square end would fill
}

TEST_P(GeometryBatchTest, DegenerateShapesDrawNothing) {
    const Vec2 line[3] = {{10, 10}, {50, 50}, {90, 90}};
    batch.FillPolygon(line, 3, Color{1, 1, 1, 1});
    batch.FillEllipse(Affine2{}, {100, 100}, {0, 0}, Color{1, 1, 1, 1});
    batch.FillEllipse(Affine2{}, {100, 100}, {30, 30}, Color{1, 1, 1, 0});
    EXPECT_TRUE(batch.Empty());
}

TEST_P(GeometryBatchTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A translucent square made of many triangles: a pixel on a shared edge covered twice (or
    // not at all) would show as a line.
    const Vec2 square[4] = {{20.3f, 30.7f}, {170.1f, 30.7f}, {170.1f, 160.2f}, {20.3f, 160.2f}};
    batch.FillPolygon(square, 4, Color{1, 1, 1, 0.5f}, 0.01f);
    Draw();
    for (int y = 35; y < 155; y += 3)
        for (int x = 25; x < 165; x += 3) ASSERT_NEAR(Pixel(x, y).r, 128, 1) << x << "," << y;
}

TEST_P(GeometryBatchTest, StrokeIsSolidUpToItsRoundEnds) {
    const Vec2 path[3] = {{100, 20}, {100, 100}, {140, 150}};
    batch.StrokePolyline(Affine2{}, path, 3, 40, Color{1, 1, 1, 1});
    Draw();
    int holes = 0;
    for (int y = 21; y < 96; ++y)  // the straight part
        for (int x = 85; x < 116; ++x)
            if (Pixel(x, y).r < 250) ++holes;
    for (int dy = -16; dy <= 0; ++dy)  // the cap above the first point
        for (int dx = -10; dx <= 10; ++dx)
            if (dx * dx + dy * dy < 15 * 15 && Pixel(100 + dx, 20 + dy).r < 250) ++holes;
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, GeometryBatchTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "direct" : "renderer"; });

}  // namespace
}  // namespace zentrak
