#include "platform/sdl/SoftRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zentrak {

namespace {

struct Channels {
    int r, g, b;  // shifts of the channels in a pixel
    int a;
};

// One triangle: edge functions E(x, y) = A x + B y + C, positive inside, and the colour as a
// linear function of (x, y).
void Fill(SDL_Surface* s, const SDL_Rect& area, const Channels& ch, const SDL_Vertex& v0, const SDL_Vertex& v1,
          const SDL_Vertex& v2) {
    const float x0 = v0.position.x, y0 = v0.position.y;
    const float x1 = v1.position.x, y1 = v1.position.y;
    const float x2 = v2.position.x, y2 = v2.position.y;
    float area2 = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    if (std::fabs(area2) < 1e-6f) return;
    // Edges opposite each vertex, oriented so the inside is positive. Each edge's line is worked
    // out from its two ends in a fixed order, so two triangles sharing it compute the very same
    // line (only negated) and split the pixels along it exactly.
    const SDL_FPoint pts[3] = {v0.position, v1.position, v2.position};
    float A[3], B[3], C[3];
    for (int e = 0; e < 3; ++e) {
        SDL_FPoint p = pts[(e + 1) % 3], q = pts[(e + 2) % 3];
        if (p.y > q.y || (p.y == q.y && p.x > q.x)) std::swap(p, q);
        A[e] = p.y - q.y;
        B[e] = q.x - p.x;
        C[e] = p.x * q.y - q.x * p.y;
        if (A[e] * pts[e].x + B[e] * pts[e].y + C[e] < 0) {
            A[e] = -A[e];
            B[e] = -B[e];
            C[e] = -C[e];
        }
    }
    const float inv = 1.0f / std::fabs(area2);

    const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    const float minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int rowFirst = std::max(area.y, static_cast<int>(std::ceil(minY - 0.5f)));
    const int rowEnd = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY - 0.5f)));
    const int colFirst = std::max(area.x, static_cast<int>(std::ceil(minX - 0.5f)));
    const int colEnd = std::min(area.x + area.w, static_cast<int>(std::ceil(maxX - 0.5f)));
    if (rowFirst >= rowEnd || colFirst >= colEnd) return;

    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    auto same = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    const bool uniform = same(c[0], c[1]) && same(c[0], c[2]);
    // Colour channels as planes over the pixel grid: value = Px x + Py y + P0.
    float P[4][3];
    const float chan[3][4] = {{float(c[0].r), float(c[0].g), float(c[0].b), float(c[0].a)},
                              {float(c[1].r), float(c[1].g), float(c[1].b), float(c[1].a)},
                              {float(c[2].r), float(c[2].g), float(c[2].b), float(c[2].a)}};
    for (int k = 0; k < 4; ++k) {
        // Barycentric weight i = E_i / area; each channel is sum_i w_i c_i.
        P[k][0] = (A[0] * chan[0][k] + A[1] * chan[1][k] + A[2] * chan[2][k]) * inv;
        P[k][1] = (B[0] * chan[0][k] + B[1] * chan[1][k] + B[2] * chan[2][k]) * inv;
        P[k][2] = (C[0] * chan[0][k] + C[1] * chan[1][k] + C[2] * chan[2][k]) * inv;
    }

    auto* base = static_cast<uint8_t*>(s->pixels);
    for (int y = rowFirst; y < rowEnd; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The span of pixel centres inside all three edges.
        float lo = -1e30f, hi = 1e30f;  // the bounding box clamps the span below
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            const float rest = B[e] * py + C[e];
            if (A[e] > 0) {
                lo = std::max(lo, -rest / A[e]);
            } else if (A[e] < 0) {
                hi = std::min(hi, -rest / A[e]);
            } else if (rest < 0) {
                empty = true;
            }
        }
        if (empty) continue;
        const int xFirst = std::max(colFirst, static_cast<int>(std::ceil(lo - 0.5f)));
        const int xEnd = std::min(colEnd, static_cast<int>(std::ceil(hi - 0.5f)));
        if (xFirst >= xEnd) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
        const float px = static_cast<float>(xFirst) + 0.5f;
        float r = P[0][0] * px + P[0][1] * py + P[0][2], g = P[1][0] * px + P[1][1] * py + P[1][2];
        float b = P[2][0] * px + P[2][1] * py + P[2][2], a = P[3][0] * px + P[3][1] * py + P[3][2];
        if (uniform) {
            r = c[0].r, g = c[0].g, b = c[0].b, a = c[0].a;
        }
        for (int x = xFirst; x < xEnd; ++x) {
            const int sa = std::clamp(static_cast<int>(a + 0.5f), 0, 255);
            if (sa > 0) {
                const int sr = std::clamp(static_cast<int>(r + 0.5f), 0, 255);
                const int sg = std::clamp(static_cast<int>(g + 0.5f), 0, 255);
                const int sb = std::clamp(static_cast<int>(b + 0.5f), 0, 255);
                uint32_t& d = row[x];
                if (sa == 255) {
                    d = uint32_t(sr) << ch.r | uint32_t(sg) << ch.g | uint32_t(sb) << ch.b | 255u << ch.a;
                } else {
                    // Straight alpha "over", as SDL's blend mode BLEND.
                    const int inv255 = 255 - sa;
                    const int dr = (d >> ch.r) & 255, dg = (d >> ch.g) & 255, db = (d >> ch.b) & 255;
                    const int da = (d >> ch.a) & 255;
                    const uint32_t nr = static_cast<uint32_t>((sr * sa + dr * inv255 + 127) / 255);
                    const uint32_t ng = static_cast<uint32_t>((sg * sa + dg * inv255 + 127) / 255);
                    const uint32_t nb = static_cast<uint32_t>((sb * sa + db * inv255 + 127) / 255);
                    const uint32_t na = static_cast<uint32_t>(sa + (da * inv255 + 127) / 255);
                    d = nr << ch.r | ng << ch.g | nb << ch.b | na << ch.a;
                }
            }
            if (!uniform) {
                r += P[0][0];
                g += P[1][0];
                b += P[2][0];
                a += P[3][0];
            }
        }
    }
}

}  // namespace

bool SoftRasterizer::Supports(const SDL_Surface* surface) {
    return surface && surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 &&
           (surface->format->format == SDL_PIXELFORMAT_RGBA32 || surface->format->format == SDL_PIXELFORMAT_ARGB8888);
}

void SoftRasterizer::Draw(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices,
                          const int* indices, int indexCount) {
    if (!Supports(surface)) return;
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
    const SDL_PixelFormat* f = surface->format;
    const Channels ch{f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    for (int i = 0; i + 2 < indexCount; i += 3)
        Fill(surface, area, ch, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    if (locked) SDL_UnlockSurface(surface);
}

}  // namespace zentrak
