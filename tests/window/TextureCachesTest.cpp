#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/ShapeTextures.h"
#include "platform/sdl/TextTextures.h"

namespace zentrak {
namespace {

// A pixel of what was drawn so far.
SDL_Color PixelOf(OffscreenTarget& target, int x, int y) {
    SDL_RenderFlush(target.Renderer());
    SDL_Surface* s = target.Surface();
    SDL_Color c;
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class TextureCachesTest : public ::testing::Test {
protected:
    TextureCachesTest() : target(200, 200) {
        SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.Renderer());
    }
    SDL_Color Pixel(int x, int y) { return PixelOf(target, x, y); }
    OffscreenTarget target;
};

TEST_F(TextureCachesTest, RoundedBoxIsExactInsideClearInItsCornersAndMadeOnce) {
    ShapeTextures shapes(target.Renderer());
    for (int i = 0; i < 3; ++i) shapes.Draw({20, 20, 160, 100}, 30, Color::FromBytes(255, 128, 0));
    EXPECT_EQ(shapes.Size(), 1u);  // the same box every frame is one texture
    const SDL_Color centre = Pixel(100, 70);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 128);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(Pixel(22, 22).r, 0);     // cut off by the corner's rounding
    EXPECT_EQ(Pixel(100, 21).r, 255);  // but the straight edge runs to the box
    EXPECT_EQ(Pixel(100, 125).r, 0);
}

TEST_F(TextureCachesTest, ShapeCacheStaysWithinItsBoundWhenSizesKeepChanging) {
    ShapeTextures shapes(target.Renderer(), 8);
    for (int size = 10; size < 60; ++size) shapes.Draw({0, 0, static_cast<float>(size), 20}, 4, {1, 1, 1, 1});
    EXPECT_LE(shapes.Size(), 8u);
}

// Long sides keep their middle once and repeat it: no seam, no gap, the same pixels as the
// whole shape, in a fraction of its bytes. A crisp card and a soft shadow, on black.
TEST(ShapeTexturesLongSidesTest, RepeatedMiddleDrawsTheWholeShape) {
    OffscreenTarget big(720, 640);
    auto pixel = [&](int x, int y) { return PixelOf(big, x, y); };
    const struct {
        float feather;
        Color color;
    } cases[] = {{1, Color::FromBytes(255, 128, 0)}, {24, Color::FromBytes(40, 30, 160, 120)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feather);
        SDL_SetRenderDrawColor(big.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(big.Renderer());
        ShapeTextures shapes(big.Renderer());
        shapes.Draw({60, 40, 600, 560}, 30, c.color, c.feather);
        EXPECT_LT(shapes.Bytes(), 600u * 560u * 4u / 4u);
        // Across the middle (many repeats of the kept part) every pixel of a row and of a column
        // is the same, and the shape is mirror-symmetric.
        for (int y : {41, 45, 320}) {
            const SDL_Color first = pixel(200, y);
            for (int x = 100; x < 620; ++x) ASSERT_EQ(pixel(x, y).b, first.b) << x << "," << y;
        }
        for (int x : {61, 66, 360}) {
            const SDL_Color first = pixel(x, 200);
            for (int y = 80; y < 560; ++y) ASSERT_EQ(pixel(x, y).b, first.b) << x << "," << y;
        }
        for (int y = 30; y < 610; y += 7)
            for (int x = 50; x < 360; x += 3) ASSERT_EQ(pixel(x, y).b, pixel(719 - x, y).b) << x << "," << y;
        if (c.feather == 1) {  // the opaque inside is the colour itself
            EXPECT_EQ(pixel(360, 320).r, 255);
            EXPECT_EQ(pixel(360, 320).g, 128);
        }
    }
}

TEST_F(TextureCachesTest, WrappedTextKeepsOnlyTheLinesThatFit) {
    FontLibrary fonts;
    TextTextures texts(target.Renderer(), fonts);
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "word" + std::to_string(i) + " ";
    TTF_Font* font = fonts.Get(FontFace::Body, 20);
    ASSERT_NE(font, nullptr);
    const int line = TTF_FontLineSkip(font);
    const TextTexture& all = texts.Get(FontFace::Body, 20, longText, 150);
    const TextTexture& fitted = texts.Get(FontFace::Body, 20, longText, 150, 0xFFFFFFFFu, 5 * line);
    EXPECT_GT(all.height, 20 * line);
    EXPECT_LE(fitted.height, 5 * line + line / 2);
    EXPECT_GE(fitted.height, 4 * line);  // and what fits is all there
    EXPECT_EQ(texts.Size(), 2u);
    // The same request again is a hit.
    texts.Get(FontFace::Body, 20, longText, 150);
    EXPECT_EQ(texts.Size(), 2u);
}

}  // namespace
}  // namespace zentrak
