#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "platform/draw/ShapeTextures.h"
#include "platform/draw/TextTextures.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlVideo.h"
#include "support/PixelCompare.h"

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
    EXPECT_EQ(shapes.Size(), 8u);  // full to its bound: neither more, nor fewer kept than it may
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

// A card over its soft shadow: leaving out the shadow under the card's opaque inside gives the
// very image of drawing all of it, for long and short cards, and what lies in the part left out
// is not touched.
TEST(ShapeTexturesLongSidesTest, ShadowUnderAnOpaqueCardIsLeftOutWithTheSameImage) {
    OffscreenTarget with(720, 640), without(720, 640);
    const Color card = Color::FromBytes(250, 248, 252), shade = Color::FromBytes(13, 10, 41, 71);
    const SDL_FRect boxes[] = {{60, 40, 600, 560}, {100, 200, 90, 70}, {300.4f, 100.6f, 331, 37}};
    for (const SDL_FRect& box : boxes) {
        SCOPED_TRACE(box.w);
        for (OffscreenTarget* t : {&with, &without}) {
            SDL_SetRenderDrawColor(t->Renderer(), 30, 90, 60, 255);
            SDL_RenderClear(t->Renderer());
        }
        ShapeTextures a(with.Renderer()), b(without.Renderer());
        const SDL_FRect dropped{box.x, box.y + 10, box.w, box.h};
        const SDL_Rect covered = a.OpaqueInside(box, 20, card);
        ASSERT_FALSE(SDL_RectEmpty(&covered));
        a.Draw(dropped, 20, shade, 25, 1, &covered);
        // Before the card: the shadow is missing where the card comes, and only there.
        EXPECT_EQ(PixelOf(with, covered.x + covered.w / 2, covered.y + covered.h - 1).g, 90);
        b.Draw(dropped, 20, shade, 25);
        int differ = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 720; x += 1) {
                const SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &covered)) continue;
                const SDL_Color u = PixelOf(with, x, y), v = PixelOf(without, x, y);
                differ += u.r != v.r || u.g != v.g || u.b != v.b;
            }
        EXPECT_EQ(differ, 0) << "outside the card's inside the shadow is whole";
        a.Draw(box, 20, card);
        b.Draw(box, 20, card);
        SDL_RenderFlush(with.Renderer());
        SDL_RenderFlush(without.Renderer());
        SDL_Surface *s = with.Surface(), *t = without.Surface();
        int rows = 0;
        for (int y = 0; y < 640; ++y)
            rows += std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                                static_cast<uint8_t*>(t->pixels) + y * t->pitch, 720 * 4) != 0;
        EXPECT_EQ(rows, 0);
    }
}

// Drawing into memory, a translucent shape's inside is blended as its one colour instead of being
// copied from its texture: the pixels must be SDL's own copy's, over what was drawn before it,
// around a part the caller covers next, inside the renderer's clip, at any alpha. At full alpha into the
// layouts SDL blends with a vector blitter (x86) its colours round up to two units off the plain arithmetic,
// which the inside takes; nothing else may differ.
TEST(ShapeTexturesInMemoryTest, ATranslucentInsideGetsSdlsOwnPixels) {
    constexpr int kW = 300, kH = 260;
    const struct Case {
        const char* name;
        SDL_FRect box;
        float radius, feather, alpha;
        Color color;
        bool hide, clip;
    } cases[] = {
        {"scrim", {0, 0, kW, kH}, 0, 1, 1, Color::FromBytes(10, 14, 30, 150), false, false},
        {"rounded glass", {20.4f, 30.6f, 250, 190}, 24, 1, 1, Color::FromBytes(200, 60, 90, 77), false, true},
        {"soft shadow", {40, 50, 220, 160}, 20, 25, 1, Color::FromBytes(13, 10, 41, 71), true, false},
        {"opaque faded", {10, 10, 280, 230}, 30, 1, 0.5f, Color::FromBytes(250, 248, 252), true, true},
        {"faded glass", {0, 0, kW, kH}, 0, 1, 0.3f, Color::FromBytes(10, 14, 30, 150), false, false},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in " << SDL_GetPixelFormatName(format));
            SDL_Surface* surfaces[2];
            for (SDL_Surface*& s : surfaces) {
                s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
                for (int i = 0; i < kW * kH; ++i)  // a background of every colour
                    static_cast<uint32_t*>(s->pixels)[i] =
                        0xFF000000u | static_cast<uint32_t>(i) * 2654435761u >> 8;
            }
            SDL_Renderer* copied = SDL_CreateSoftwareRenderer(surfaces[0]);
            SDL_Renderer* direct = SDL_CreateSoftwareRenderer(surfaces[1]);
            {
                ShapeTextures sdls(copied), ours(direct);
                ours.SetDirectSurface(surfaces[1]);
                const SDL_Rect clip{25, 15, 240, 200};
                const SDL_Rect hidden{90, 80, 120, 90};
                for (ShapeTextures* shapes : {&sdls, &ours}) {
                    SDL_Renderer* r = shapes == &sdls ? copied : direct;
                    if (c.clip) SDL_RenderSetClipRect(r, &clip);
                    // Drawn first and still queued: the shape must go over it.
                    shapes->Draw({60, 70, 120, 80}, 12, Color::FromBytes(30, 200, 120));
                    shapes->Draw(c.box, c.radius, c.color, c.feather, c.alpha, c.hide ? &hidden : nullptr);
                    SDL_RenderFlush(r);
                }
            }
            const bool exact = c.alpha < 1 || format == SDL_PIXELFORMAT_RGBA32;
            EXPECT_EQ(
                test::DifferingPixels(static_cast<uint32_t*>(surfaces[0]->pixels),
                                      static_cast<uint32_t*>(surfaces[1]->pixels), kW * kH, exact ? 0 : 2),
                0);
            SDL_DestroyRenderer(copied);
            SDL_DestroyRenderer(direct);
            for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
        }
    }
}

// A window's renderer keeps what it is asked in a queue: the inside blended straight into the
// window's memory must still go over what was asked before it.
TEST(ShapeTexturesInMemoryTest, TheInsideGoesOverWhatTheWindowHasQueued) {
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
    {
        SdlVideo video;
        ASSERT_TRUE(video.Open("t", 120, 100)) << video.Error();
        SDL_Surface* surface = video.DirectSurface();
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = video.Renderer();
        uint32_t centre[2];
        for (bool flushed : {false, true}) {
            ShapeTextures shapes(renderer);
            shapes.SetDirectSurface(surface);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            shapes.Draw({10, 10, 100, 80}, 8, Color::FromBytes(30, 200, 120));
            if (flushed) SDL_RenderFlush(renderer);  // the order made plain
            shapes.Draw({0, 0, 120, 100}, 0, Color::FromBytes(10, 14, 30, 150));
            SDL_RenderFlush(renderer);
            centre[flushed] = static_cast<uint32_t*>(surface->pixels)[50 * (surface->pitch / 4) + 60];
        }
        EXPECT_EQ(centre[0], centre[1]);
    }
    SDL_VideoQuit();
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

// A screen whose texts take more than the cache's bytes (the home screen's big rimmed letters on
// a phone's 3x screen): what is drawn unchanged frame after frame is rendered once, while a text
// that changes every frame (the run's score) is rendered each time and its old values still go.
TEST_F(TextureCachesTest, TextsOfAScreenOverTheByteBoundAreNotRenderedAgainEachFrame) {
    FontLibrary fonts;
    TextTextures texts(target.Renderer(), fonts, 400, 1);
    const char* labels[] = {"Z", "E", "N", "Best Score: 0", "HOLD"};
    for (int frame = 0; frame < 20; ++frame) {
        texts.NewFrame();
        for (const char* label : labels) {
            texts.Get(FontFace::Display, 60, label);
            texts.Get(FontFace::Display, 60, label, 0, 0x1410328Cu, 0, 5);  // its rim
        }
        texts.Get(FontFace::Display, 60, std::to_string(frame));
        ASSERT_EQ(texts.Rendered(), 2 * std::size(labels) + static_cast<size_t>(frame) + 1)
            << "frame " << frame;
    }
    EXPECT_LE(texts.Size(), 2 * std::size(labels) + 3);  // the score's old values are dropped
}

}  // namespace
}  // namespace zentrak
