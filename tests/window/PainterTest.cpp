#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/draw/Painter.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/OffscreenTarget.h"

namespace zentrak {
namespace {

constexpr int kW = 64, kH = 48;

// Rows in bands of two and three with a run of equal rows, drawn over black into a rectangle
// that leaves a margin on every side; then every pixel is read back. The window's renderer
// (Mesa's OpenGL, when a display is at hand) copies a stretched strip, memory fills row runs,
// through SDL or straight into the surface: all must give exactly the colours asked for, and
// nothing outside the rectangle and the renderer's clip.
void ExpectRowsFilled(SDL_Renderer* renderer, SDL_Surface* direct = nullptr, const SDL_Rect* clip = nullptr) {
    FontLibrary fonts;
    Painter painter(renderer, fonts);
    painter.SetDirectSurface(direct);
    SDL_Rect rect{5, 3, 50, 40};
    std::vector<Color> rows;
    for (int y = 0; y < rect.h; ++y) {
        const int band = y < 20 ? y / 2 : 10 + (y - 20) / 3;
        rows.push_back(Color::FromBytes(static_cast<Uint8>(band * 9), static_cast<Uint8>(255 - band * 7),
                                        y >= 30 ? 77 : static_cast<Uint8>(band)));
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetClipRect(renderer, clip);
    painter.FillRows(rect, rows.data());
    painter.FillRows(rect, rows.data());  // twice: the strip is updated in place
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Rect asked = rect;
    if (clip) SDL_IntersectRect(&asked, clip, &rect);

    std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH);
    const SDL_Rect all{0, 0, kW, kH};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4), 0);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            Uint32 want = 0xFF000000u;
            if (inside) {
                const Color& c = rows[static_cast<size_t>(y - asked.y)];
                auto byte = [](float v) { return static_cast<Uint32>(v * 255.0f + 0.5f); };
                want |= byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
            }
            if ((pixels[static_cast<size_t>(y) * kW + x] | 0xFF000000u) != want && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                              << pixels[static_cast<size_t>(y) * kW + x] << " instead of " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PainterTest, SoftwareRendererFillsEveryRowInItsColour) {
    OffscreenTarget target(kW, kH);
    ASSERT_TRUE(target.Ok());
    ExpectRowsFilled(target.Renderer());
}

// Straight into memory, in each format the game draws into (screenshots, a window's surface),
// whole and through a clip that cuts the rectangle on two sides.
TEST(PainterTest, MemoryFillsEveryRowInItsColourInEveryFormat) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        const SDL_Rect clip{0, 10, 30, kH};
        for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip})
            ExpectRowsFilled(renderer, surface, c);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

TEST(PainterTest, WindowRendererFillsEveryRowInItsColour) {
    if (!std::getenv("DISPLAY") || SDL_VideoInit("x11") != 0) GTEST_SKIP() << "no display";
    SDL_Window* window = SDL_CreateWindow("rows", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer) ExpectRowsFilled(renderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
    if (!renderer) GTEST_SKIP() << "no accelerated renderer";
}

// The first frame of a window goes on screen before the fonts are found: held texts neither draw
// nor measure nor render anything, and once let go the same call draws.
TEST(PainterTest, HeldTextsTouchNoFontAndDrawOnceLetGo) {
    OffscreenTarget target(kW, kH);
    FontLibrary fonts;
    Painter painter(target.Renderer(), fonts);
    TextStyle style;
    style.size = 30;
    painter.HoldTexts(true);
    painter.Text("Hi", {32, 24}, style);
    EXPECT_EQ(painter.Measure("Hi", style), Vec2(0, 0));
    EXPECT_EQ(painter.Texts().Size(), 0u);
    painter.HoldTexts(false);
    painter.Text("Hi", {32, 24}, style);
    EXPECT_EQ(painter.Texts().Size(), 1u);
    EXPECT_GT(painter.Measure("Hi", style).x, 0);
}

}  // namespace
}  // namespace zentrak

namespace zentrak {
namespace {

// Shapes drawn under a set of clips land in every clip, as drawn without clips there, and
// nowhere else; both through the renderer and straight into memory.
TEST(PainterTest, ShapesUnderSeveralClipsFillEachClipAndNothingElse) {
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct" : "renderer");
        OffscreenTarget clipped(kW, kH), whole(kW, kH);
        FontLibrary fonts;
        Painter a(clipped.Renderer(), fonts), b(whole.Renderer(), fonts);
        if (direct) {
            a.SetDirectSurface(clipped.Surface());
            b.SetDirectSurface(whole.Surface());
        }
        const SDL_Rect clips[3] = {{0, 0, kW, 10}, {0, 30, kW, 18}, {50, 10, 14, 20}};
        auto draw = [](Painter& p) {
            SDL_SetRenderDrawColor(p.Renderer(), 0, 0, 0, 255);
            SDL_RenderClear(p.Renderer());
            p.Geometry().FillEllipse(Affine2{}, {32, 24}, {30, 22}, Color{1, 0.5f, 0.25f, 0.8f});
            p.Flush();  // once with the shapes so far, then with more
            p.Geometry().FillRoundedRect(Affine2{}, {40, 20}, {40, 30}, 6, Color{0.2f, 0.9f, 1, 1});
        };
        a.SetClips(clips, 3);
        draw(a);
        a.SetClips(nullptr, 0);
        draw(b);
        b.Flush();
        SDL_RenderSetClipRect(a.Renderer(), nullptr);
        SDL_RenderFlush(a.Renderer());
        SDL_RenderFlush(b.Renderer());
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const SDL_Point p{x, y};
                bool inside = false;
                for (const SDL_Rect& c : clips) inside = inside || SDL_PointInRect(&p, &c);
                const Uint32 got =
                    static_cast<Uint32*>(clipped.Surface()->pixels)[y * (clipped.Surface()->pitch / 4) + x];
                const Uint32 want =
                    inside
                        ? static_cast<Uint32*>(whole.Surface()->pixels)[y * (whole.Surface()->pitch / 4) + x]
                        : SDL_MapRGBA(clipped.Surface()->format, 0, 0, 0, 255);
                if (got != want && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " " << got << " " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace zentrak
