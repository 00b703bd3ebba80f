#include "platform/sdl/GeometryBatch.h"

#include <gtest/gtest.h>

#include "platform/sdl/OffscreenTarget.h"

namespace zentrak {
namespace {

// Draws into a small software target and reads pixels back.
class GeometryBatchTest : public ::testing::Test {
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
    void Draw() { batch.Flush(target.Renderer()); }

    OffscreenTarget target;
    GeometryBatch batch;
};

TEST_F(GeometryBatchTest, DiscIsSolidInsideClearOutsideAndBlendedOnTheRim) {
    ASSERT_TRUE(target.Ok());
    batch.FillEllipse(Affine2{}, {100, 100}, {40, 40}, Color{1, 1, 1, 1});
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

TEST_F(GeometryBatchTest, TransformSquashesAndMovesShapes) {
    // Half as wide: a coin seen turning.
    Affine2 m = Affine2::Translate({100, 100}) * Affine2::Scale({0.5f, 1});
    batch.FillEllipse(m, {0, 0}, {40, 40}, Color{1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Pixel(100, 135).r, 255);
    EXPECT_EQ(Pixel(125, 100).r, 0);
    EXPECT_EQ(Pixel(115, 100).r, 255);
}

TEST_F(GeometryBatchTest, WideFeatherFadesOutward) {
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

TEST_F(GeometryBatchTest, CapsuleHasRoundCaps) {
    batch.FillCapsule(Affine2{}, {50, 100}, {150, 100}, 40, Color{1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Pixel(100, 100).r, 255);
    EXPECT_EQ(Pixel(165, 100).r, 255);  // the cap reaches past the end point
    EXPECT_EQ(Pixel(166, 117).r, 0);   // but not into the corner a square end would fill
}

TEST_F(GeometryBatchTest, DegenerateShapesDrawNothing) {
    const Vec2 line[3] = {{10, 10}, {50, 50}, {90, 90}};
    batch.FillPolygon(line, 3, Color{1, 1, 1, 1});
    batch.FillEllipse(Affine2{}, {100, 100}, {0, 0}, Color{1, 1, 1, 1});
    batch.FillEllipse(Affine2{}, {100, 100}, {30, 30}, Color{1, 1, 1, 0});
    EXPECT_TRUE(batch.Empty());
}

}  // namespace
}  // namespace zentrak
