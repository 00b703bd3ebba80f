#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/draw/TextOutline.h"

namespace zentrak {
namespace {

// The rim by its definition, pixel by pixel: the most coverage within the disc (the row dy away
// from the centre reaching floor(sqrt((r + 1/2)^2 - dy^2)) pixels either side), times alpha.
uint8_t RimAlpha(const SDL_Surface* text, int r, int x, int y, uint8_t alpha) {
    uint32_t m = 0;
    for (int dy = -r; dy <= r; ++dy) {
        const int k = static_cast<int>(std::floor(std::sqrt(std::max(0.0, (r + 0.5) * (r + 0.5) - dy * dy))));
        for (int dx = -k; dx <= k; ++dx) {
            const int sx = x - r + dx, sy = y - r + dy;
            if (sx < 0 || sy < 0 || sx >= text->w || sy >= text->h) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) +
                                                                sy * text->pitch);
            m = std::max(m, row[sx] >> 24);
        }
    }
    return static_cast<uint8_t>((m * alpha + 127) / 255);
}

// Soft-edged coverage with lone pixels, a solid block and an edge at the border; every radius
// from none to wider than the text, against the definition.
TEST(TextOutlineTest, RimIsTheCoverageGrownByTheDisc) {
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 23, 11, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(text, nullptr);
    uint32_t seed = 7;
    for (int y = 0; y < text->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t a = (x >= 8 && x < 12 && y >= 3 && y < 7) || x == 22 ? 255
                               : (seed >> 24) % 5 == 0                          ? seed >> 8 & 0xFF
                                                                                : 0;
            row[x] = a << 24 | 0xFFFFFFu;
        }
    }
    for (int r : {0, 1, 2, 5, 7, 13}) {
        SCOPED_TRACE(r);
        SDL_Surface* rim = TextOutline::Make(text, r, 0x141032u, 140);
        ASSERT_NE(rim, nullptr);
        ASSERT_EQ(rim->w, text->w + 2 * r);
        ASSERT_EQ(rim->h, text->h + 2 * r);
        for (int y = 0; y < rim->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rim->pixels) + y * rim->pitch);
            for (int x = 0; x < rim->w; ++x) {
                ASSERT_EQ(row[x] & 0xFFFFFFu, 0x141032u) << x << "," << y;
                ASSERT_EQ(row[x] >> 24, RimAlpha(text, r, x, y, 140)) << x << "," << y;
            }
        }
        SDL_FreeSurface(rim);
    }
    SDL_FreeSurface(text);
}

}  // namespace
}  // namespace zentrak
