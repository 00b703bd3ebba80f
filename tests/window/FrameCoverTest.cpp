// What a frame drawn into memory leaves out must never show: shapes beyond the part of the view
// being drawn, and the clear under the canvas, which the field and the opaque panel paint over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/Scene.h"
#include "platform/draw/Painter.h"
#include "platform/draw/SoftRasterizer.h"
#include "platform/draw/WorldDrawer.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "support/GameTest.h"
#include "support/SettledWorld.h"

namespace zentrak {
namespace {

// Every pixel a shape paints lies in its reach, however it is drawn: sharp mitred turns, wide
// soft rims mitred at sharp corners, rotation, squash. A reach too small would leave a shape out
// while a part of it is on screen.
TEST(FrameCoverTest, ShapeReachHoldsEveryPixelItPaints) {
    struct Case {
        const char* name;
        std::function<void(ShapeRenderer&)> set;
        Affine2 object;
    };
    const Affine2 upright{40, 0, 0, -40, 200, 200};
    const Affine2 turned{28, 28, 28, -28, 200, 200};  // 45 degrees, y up
    const Affine2 squashed{60, 0, 0, -20, 200, 200};
    const Case cases[] = {
        {"line turning sharply (long mitre)",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Line;
             s.points = {{-2, -1}, {0, 1.5f}, {2, -1}};
             s.width = 0.8f;
         },
         upright},
        {"soft line turning sharply",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Line;
             s.points = {{-2, 0}, {0, 1}, {2, 0}, {1.5f, -1.5f}};
             s.width = 0.6f;
             s.feather = 0.4f;
             s.offset = {0.3f, -0.1f};
         },
         turned},
        {"closed line",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Line;
             s.points = {{-1, -1}, {1, -1}, {0, 1.5f}};
             s.closed = true;
             s.width = 0.5f;
             s.feather = 0.2f;
         },
         upright},
        {"soft polygon with a sharp corner",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Polygon;
             s.points = {{-2, -1}, {2, -1}, {-1.8f, -0.6f}};
             s.feather = 0.5f;
         },
         upright},
        {"rounded box, turned, soft",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Box;
             s.size = {3, 0.8f};
             s.cornerRadius = 0.3f;
             s.feather = 0.3f;
         },
         turned},
        {"squashed disc", [](ShapeRenderer& s) { s.radius = 1.5f; }, squashed},
        {"ring",
         [](ShapeRenderer& s) {
             s.shape = ShapeKind::Ring;
             s.radius = 1.2f;
             s.width = 0.3f;
         },
         turned},
    };
    test::ResetGlobals();
    Scene scene;
    OffscreenTarget target(400, 400);
    ASSERT_TRUE(target.Ok());
    SDL_Surface* surface = target.Surface();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = scene.CreateObject(c.name);
        ShapeRenderer& s = ShapeRenderer::AddTo(o, ShapeKind::Circle, Color{1, 1, 1, 1}, 0);
        c.set(s);
        GeometryBatch batch;
        WorldDrawer::Build(s, c.object, s.color, batch);
        SDL_FillRect(surface, nullptr, 0);
        batch.Flush(target.Renderer(), surface);
        const SDL_FRect reach = WorldDrawer::Reach(s, c.object);
        int painted = 0, outside = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if (!row[x]) continue;
                ++painted;
                if (x < reach.x || x + 1 > reach.x + reach.w || y < reach.y || y + 1 > reach.y + reach.h)
                    if (outside++ < 3) ADD_FAILURE() << "pixel " << x << "," << y << " outside the reach";
            }
        }
        EXPECT_GT(painted, 100);
        EXPECT_EQ(outside, 0);
    }
    test::ResetGlobals();
}

// Clearing around the canvas fills the bars only, whatever clip was left set, and leaves the clip
// as it was.
TEST(FrameCoverTest, ClearAroundFillsTheBarsOnly) {
    constexpr int kW = 64, kH = 48;
    OffscreenTarget target(kW, kH);
    ASSERT_TRUE(target.Ok());
    FontLibrary fonts;
    Painter painter(target.Renderer(), fonts);
    SDL_Surface* s = target.Surface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 1, 2, 3, 4));
    const SDL_Rect kept{10, 5, 40, 30}, clip{0, 0, 12, 12};
    SDL_RenderSetClipRect(target.Renderer(), &clip);
    painter.ClearAround(kept, Color::FromBytes(200, 100, 50));
    SDL_RenderFlush(target.Renderer());
    const uint32_t bar = SDL_MapRGBA(s->format, 200, 100, 50, 255), old = SDL_MapRGBA(s->format, 1, 2, 3, 4);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= kept.x && x < kept.x + kept.w && y >= kept.y && y < kept.y + kept.h;
            const uint32_t got = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
            if (got != (inside ? old : bar) && wrong++ < 3) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
    SDL_Rect now;
    SDL_RenderGetClipRect(target.Renderer(), &now);
    EXPECT_TRUE(SDL_RectEquals(&now, &clip));
}

// Every pixel of the canvas is painted each frame: a frame drawn over garbage is the frame drawn
// over a blank image, on the home screen, in a run and on a screen whose opaque panel hides the
// field (where nothing but the panel paints).
TEST(FrameCoverTest, EveryPixelIsPaintedEachFrame) {
    const std::pair<const char*, void (*)(GameWorld&)> screens[] = {
        {"home", [](GameWorld&) {}},
        {"a run", [](GameWorld& w) { w.Playfield().SetAutopilot(true, w.Input(), 7); }},
        {"upgrade shop", [](GameWorld& w) { w.Hub().GameShop(); }},
    };
    for (const auto& [name, reach] : screens) {
        SCOPED_TRACE(name);
        test::ResetGlobals();
        {
            GameWorld world;
            test::SettleOnScreen(world, reach, 120);
            DemoScreenshot shot;
            SDL_Surface* s = shot.Target().Surface();
            const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
            std::vector<uint8_t> frames[2];
            const int fill[2] = {0x00, 0xA5};
            for (int k = 0; k < 2; ++k) {
                std::memset(s->pixels, fill[k], bytes);
                ASSERT_TRUE(shot.Draw(world));
                SDL_RenderFlush(shot.Target().Renderer());
                const auto* p = static_cast<const uint8_t*>(s->pixels);
                frames[k].assign(p, p + bytes);
            }
            size_t differ = 0;
            for (size_t i = 0; i < bytes; i += 4) differ += std::memcmp(&frames[0][i], &frames[1][i], 4) != 0;
            EXPECT_EQ(differ, 0u) << "pixels left from before the frame";
        }
        test::ResetGlobals();
    }
}

}  // namespace
}  // namespace zentrak
