#include "app/frontend/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/GeometryBatch.h"
#include "platform/sdl/OffscreenTarget.h"
#include "playfield/GameTuning.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

// The icon in units of its side, y down: a rounded tile, a winding line up it, the ball on it.
constexpr Vec2 kTileCenter{0.5f, 0.5f};
constexpr float kTileSide = 0.875f;  // the rest is the margin icon themes expect
constexpr float kTileRadius = 0.19f;
constexpr float kLineWidth = 0.15f;
constexpr float kBallY = 0.66f;

float LineX(float y) {
    return 0.5f + 0.13f * std::sin((y - 0.5f) * 6.0f);
}

// The sky of the first band: its colour with the gradient overlay strengthening toward the bottom.
Color Sky(float t) {
    const Color& band = tuning::kBandBackground[0];
    const Color& overlay = tuning::kBandOverlay[0];
    return Lerp(band, Color{overlay.r, overlay.g, overlay.b, 1}, t * overlay.a);
}

// Gives every pixel the tile has covered the sky's colour at its height, keeping its coverage.
void PaintSky(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const Color sky = Sky((y + 0.5f) / static_cast<float>(surface->h));
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + 4 * x;  // RGBA32: bytes in R, G, B, A order
            p[0] = static_cast<Uint8>(std::lround(sky.r * 255));
            p[1] = static_cast<Uint8>(std::lround(sky.g * 255));
            p[2] = static_cast<Uint8>(std::lround(sky.b * 255));
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

bool AppIcon::Write(int size, const std::string& path, std::string& why) {
    OffscreenTarget target(size, size);
    if (!target.Ok()) {
        why = "no image to draw into";
        return false;
    }
    const float px = static_cast<float>(size);
    const Affine2 m = Affine2::Scale({px, px});
    GeometryBatch batch;

    // The tile first, alone on the transparent surface, so its pixels' alpha is its coverage.
    batch.FillRoundedRect(m, kTileCenter, {kTileSide, kTileSide}, kTileRadius, Color{1, 1, 1, 1});
    batch.Flush(target.Renderer(), target.Surface());
    PaintSky(target.Surface());

    std::vector<Vec2> line;
    for (float y = 0.84f; y >= 0.16f; y -= 0.02f) line.push_back({LineX(y), y});
    std::vector<Vec2> shadow = line;
    for (Vec2& p : shadow) p.y += 0.02f;
    const float feather = std::max(1.0f, px * 0.03f);
    batch.StrokePolyline(m, shadow.data(), static_cast<int>(shadow.size()), kLineWidth,
                         Color{0, 0, 0.2f, 0.2f}, feather);
    batch.StrokePolyline(m, line.data(), static_cast<int>(line.size()), kLineWidth, Color{1, 1, 1, 0.92f});
    const Vec2 ball{LineX(kBallY), kBallY};
    batch.FillEllipse(m, ball, {0.12f, 0.12f}, Player::shellColor0);
    batch.FillEllipse(m, ball, {0.075f, 0.075f}, Player::coreColor0);
    batch.Flush(target.Renderer(), target.Surface());
    return target.SavePng(path, &why);
}

}  // namespace zentrak
