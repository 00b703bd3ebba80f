#include "platform/draw/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentrak {

SDL_Surface* TextOutline::Make(const SDL_Surface* text, int radius, uint32_t rgb, uint8_t alpha) {
    if (!text || text->format->format != SDL_PIXELFORMAT_ARGB8888 || radius < 0) return nullptr;
    const int r = radius;
    const int w = text->w + 2 * r, h = text->h + 2 * r;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;

    // The text's coverage, padded by the radius on every side.
    std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < text->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) +
                                                            static_cast<ptrdiff_t>(y) * text->pitch);
        uint8_t* dst = &cover[static_cast<size_t>(y + r) * static_cast<size_t>(w) + static_cast<size_t>(r)];
        for (int x = 0; x < text->w; ++x) dst[x] = static_cast<uint8_t>(row[x] >> 24);
    }
    // A disc is a stack of rows: the row dy away from the centre spans half(dy) pixels either
    // side. Each row's maximum over x-k..x+k is grown from the one over x-(k-1)..x+k-1 by two
    // more pixels, and kept for the half-widths the disc has; then each output row is the maximum
    // of the disc's rows, worked along rows so the loops run over contiguous bytes.
    std::vector<int> half(static_cast<size_t>(2 * r + 1));
    std::vector<bool> used(static_cast<size_t>(r + 1), false);
    for (int dy = -r; dy <= r; ++dy) {
        const double reach = (r + 0.5) * (r + 0.5) - static_cast<double>(dy) * dy;
        const int k = static_cast<int>(std::floor(std::sqrt(std::max(0.0, reach))));
        half[static_cast<size_t>(dy + r)] = k;
        used[static_cast<size_t>(k)] = true;
    }
    std::vector<std::vector<uint8_t>> spread(static_cast<size_t>(r + 1));
    std::vector<uint8_t> grown = cover;
    for (int k = 0; k <= r; ++k) {
        if (k > 0) {
            for (int y = 0; y < h; ++y) {
                const uint8_t* src = &cover[static_cast<size_t>(y) * static_cast<size_t>(w)];
                uint8_t* dst = &grown[static_cast<size_t>(y) * static_cast<size_t>(w)];
                for (int x = k; x < w; ++x) dst[x] = std::max(dst[x], src[x - k]);
                for (int x = 0; x + k < w; ++x) dst[x] = std::max(dst[x], src[x + k]);
            }
        }
        if (used[static_cast<size_t>(k)]) spread[static_cast<size_t>(k)] = grown;
    }
    const uint32_t colour = rgb & 0xFFFFFFu;
    std::vector<uint8_t> m(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::fill(m.begin(), m.end(), uint8_t{0});
        for (int dy = -r; dy <= r; ++dy) {
            const int sy = y + dy;
            if (sy < 0 || sy >= h) continue;
            const std::vector<uint8_t>& s = spread[static_cast<size_t>(half[static_cast<size_t>(dy + r)])];
            const uint8_t* src = &s[static_cast<size_t>(sy) * static_cast<size_t>(w)];
            for (int x = 0; x < w; ++x)
                m[static_cast<size_t>(x)] = std::max(m[static_cast<size_t>(x)], src[x]);
        }
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = (static_cast<uint32_t>(m[static_cast<size_t>(x)]) * alpha + 127) / 255;
            row[x] = a << 24 | colour;
        }
    }
    return out;
}

}  // namespace zentrak
