#include "platform/draw/SoftRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentrak {

namespace {

struct Channels {
    int r, g, b, a;  // shifts of the channels in a pixel
    uint32_t
        amask;  // 0 when the surface keeps no alpha (a window's XRGB): that byte stays 0, as SDL leaves it
    uint32_t used;  // the bits of the channels there are

    explicit Channels(const SDL_PixelFormat* f)
        : r(f->Rshift),
          g(f->Gshift),
          b(f->Bshift),
          a(f->Ashift),
          amask(f->Amask),
          used(f->Rmask | f->Gmask | f->Bmask | f->Amask) {}
    uint32_t Pack(uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca) const {
        return cr << r | cg << g | cb << b | ((ca << a) & amask);
    }
};

// Spans are worked out four rows at a time, one row a lane: the very float operations of one row
// (so the very same columns), with one division an edge for four rows and no branch a row.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// m ? a : b, lane by lane (m from a comparison: all bits set or none).
inline Floats4 Select(Ints4 m, Floats4 a, Floats4 b) {
    return reinterpret_cast<Floats4>((reinterpret_cast<Ints4>(a) & m) | (reinterpret_cast<Ints4>(b) & ~m));
}
inline Ints4 Select(Ints4 m, Ints4 a, Ints4 b) {
    return (a & m) | (b & ~m);
}

// std::ceil(v) clamped to [low - 1, high + 1], for spans clamped to [low, high] afterwards: the
// same column as the library's ceil, without its call (baseline x86-64 has no rounding
// instruction) on every row of every triangle.
inline Ints4 CeilWithin(Floats4 v, int low, int high) {
    const float lowest = static_cast<float>(low - 1), highest = static_cast<float>(high + 1);
    v = Select(v < lowest, Floats4{} + lowest, Select(highest < v, Floats4{} + highest, v));
    const Ints4 i = __builtin_convertvector(v, Ints4);     // towards zero, exact for these small values
    return i - (__builtin_convertvector(i, Floats4) < v);  // a true lane is -1: one up
}

// One triangle set up for scanning: edge functions E(x, y) = A x + B y + C, positive inside, the
// pixel rows and columns of its bounding box inside the area, and the colour as a linear
// function of (x, y).
struct Triangle {
    float A[3], B[3], C[3];
    int rowFirst, rowEnd, colFirst, colEnd;
    SDL_Color c0;
    bool uniform;
    float P[4][3];
    Floats4 Px, Py, P0;  // the same planes by byte of the pixel (alpha, or the unused byte, last)

    // False when the triangle covers no pixel centre of the area's box.
    bool Setup(const SDL_Rect& area, const Channels& ch, const SDL_Vertex& v0, const SDL_Vertex& v1,
               const SDL_Vertex& v2) {
        const float x0 = v0.position.x, y0 = v0.position.y;
        const float x1 = v1.position.x, y1 = v1.position.y;
        const float x2 = v2.position.x, y2 = v2.position.y;
        float area2 = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
        if (std::fabs(area2) < 1e-6f) return false;
        const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
        const float minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
        rowFirst = std::max(area.y, static_cast<int>(std::ceil(minY - 0.5f)));
        rowEnd = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY - 0.5f)));
        colFirst = std::max(area.x, static_cast<int>(std::ceil(minX - 0.5f)));
        colEnd = std::min(area.x + area.w, static_cast<int>(std::ceil(maxX - 0.5f)));
        if (rowFirst >= rowEnd || colFirst >= colEnd) return false;
        // Edges opposite each vertex, oriented so the inside is positive. Each edge's line is
        // worked out from its two ends in a fixed order, so two triangles sharing it compute the
        // very same line (only negated) and split the pixels along it exactly.
        const SDL_FPoint pts[3] = {v0.position, v1.position, v2.position};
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
        const SDL_Color c[3] = {v0.color, v1.color, v2.color};
        auto same = [](SDL_Color p, SDL_Color q) {
            return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
        };
        c0 = c[0];
        uniform = same(c[0], c[1]) && same(c[0], c[2]);
        if (uniform) return true;
        // Colour channels as planes over the pixel grid: value = Px x + Py y + P0.
        const float inv = 1.0f / std::fabs(area2);
        const float chan[3][4] = {{float(c[0].r), float(c[0].g), float(c[0].b), float(c[0].a)},
                                  {float(c[1].r), float(c[1].g), float(c[1].b), float(c[1].a)},
                                  {float(c[2].r), float(c[2].g), float(c[2].b), float(c[2].a)}};
        for (int k = 0; k < 4; ++k) {
            // Barycentric weight i = E_i / area; each channel is sum_i w_i c_i.
            P[k][0] = (A[0] * chan[0][k] + A[1] * chan[1][k] + A[2] * chan[2][k]) * inv;
            P[k][1] = (B[0] * chan[0][k] + B[1] * chan[1][k] + B[2] * chan[2][k]) * inv;
            P[k][2] = (C[0] * chan[0][k] + C[1] * chan[1][k] + C[2] * chan[2][k]) * inv;
        }
        const int byteOf[4] = {ch.r / 8, ch.g / 8, ch.b / 8, 3};
        for (int k = 0; k < 4; ++k) {
            Px[byteOf[k]] = P[k][0];
            Py[byteOf[k]] = P[k][1];
            P0[byteOf[k]] = P[k][2];
        }
        return true;
    }
    // The spans [first, end) of pixel centres inside all three edges of rows y to y + 3 (empty:
    // first >= end).
    void Spans(int y, int* first, int* end) const {
        const Floats4 py = __builtin_convertvector(Ints4{0, 1, 2, 3} + y, Floats4) + 0.5f;
        Floats4 lo = Floats4{} - 1e30f, hi = Floats4{} + 1e30f;  // the bounding box clamps the span below
        Ints4 outside = {};
        for (int e = 0; e < 3; ++e) {
            const Floats4 rest = B[e] * py + C[e];
            if (A[e] > 0) {
                const Floats4 x = -rest / A[e];
                lo = Select(lo < x, x, lo);
            } else if (A[e] < 0) {
                const Floats4 x = -rest / A[e];
                hi = Select(x < hi, x, hi);
            } else {
                outside |= rest < 0;
            }
        }
        const Ints4 f = CeilWithin(lo - 0.5f, colFirst, colEnd), e = CeilWithin(hi - 0.5f, colFirst, colEnd);
        const Ints4 spanFirst = Select(f > colFirst, f, Ints4{} + colFirst);
        const Ints4 spanEnd = Select(outside, spanFirst, Select(e < colEnd, e, Ints4{} + colEnd));
        for (int k = 0; k < 4; ++k) first[k] = spanFirst[k], end[k] = spanEnd[k];
    }
    // f(y, first, end) for each row with a span, top to bottom.
    template <class F>
    void ForEachSpan(F f) const {
        for (int y = rowFirst; y < rowEnd; y += 4) {
            int first[4], end[4];
            Spans(y, first, end);
            for (int k = 0; k < std::min(4, rowEnd - y); ++k)
                if (first[k] < end[k]) f(y + k, first[k], end[k]);
        }
    }
};

// One colour blended over pixels, byte by byte: each byte d of a pixel becomes (d m + s) / 255
// (kDiv255, truncated) or (d m + s) >> 8, with that byte's m and s; the bytes the surface does
// not use become 0. In every layout drawn into, the colour channels are bytes 0 to 2 in some
// order and alpha (or nothing) byte 3. Every blend of one colour below comes to this form, with no sum past
// 16 bits, so on x86 eight bytes are worked on at once in 16-bit lanes, two pixels a register.
template <bool kDiv255>
struct ByteMix {
    // By byte of the pixel, lowest first, twice (two pixels a register): set with Set.
    alignas(16) uint16_t m[8], s[8];
    uint32_t used;

    void Set(int byte, uint32_t mul, uint32_t add) {
        m[byte] = m[byte + 4] = static_cast<uint16_t>(mul);
        s[byte] = s[byte + 4] = static_cast<uint16_t>(add);
    }
    static uint32_t Divide(uint32_t x) {
        if constexpr (kDiv255)
            return (x + 1 + (x >> 8)) >> 8;  // x / 255 for 0 <= x <= 65535
        else
            return x >> 8;
    }
    uint32_t operator()(uint32_t d) const {
        uint32_t r = 0;
        for (int k = 0; k < 4; ++k) r |= Divide(((d >> (8 * k)) & 255u) * m[k] + s[k]) << (8 * k);
        return r & used;
    }
    void Row(uint32_t* out, int n) const {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i vm = _mm_load_si128(reinterpret_cast<const __m128i*>(m));
        const __m128i vs = _mm_load_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i mask = _mm_set1_epi32(static_cast<int>(used));
        auto mix = [&](__m128i x) {  // eight bytes widened to 16 bits
            x = _mm_add_epi16(_mm_mullo_epi16(x, vm), vs);
            if constexpr (kDiv255) x = _mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8));
            return _mm_srli_epi16(x, 8);
        };
        for (; i + 4 <= n; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)),
                                                                mix(_mm_unpackhi_epi8(d, zero))),
                                               mask));
        }
#endif
        for (; i < n; ++i) out[i] = (*this)(out[i]);
    }
};

// Straight alpha "over" of one colour, as SDL's blend mode BLEND, rounded (see Over).
ByteMix<true> OverMix(const Channels& ch, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    ByteMix<true> mix;
    const uint32_t inv = 255 - sa;
    mix.Set(ch.r / 8, inv, sr * sa + 127);
    mix.Set(ch.g / 8, inv, sg * sa + 127);
    mix.Set(ch.b / 8, inv, sb * sa + 127);
    mix.Set(3, inv, 255 * sa + 127);  // alpha (or the unused byte): sa + (da inv + 127) / 255
    mix.used = ch.used;
    return mix;
}

// SDL's per-pixel alpha blitter from ARGB8888 at full alpha modulation (see BlendRow) for one
// source pixel s of alpha 1 to 254, already in the target's layout: colour c + ((s - d) a >> 8)
// per channel is (d (256 - a) + s a) >> 8, and alpha a + (da (255 - a) >> 8) is
// (da (255 - a) + 256 a) >> 8.
ByteMix<false> FastMix(uint32_t s, uint32_t used) {
    ByteMix<false> mix;
    const uint32_t a = s >> 24;
    for (int k = 0; k < 3; ++k) mix.Set(k, 256 - a, ((s >> (8 * k)) & 255) * a);
    mix.Set(3, 255 - a, 256 * a);
    mix.used = used;
    return mix;
}

// SDL's blend with a modulated alpha (see BlendRow), for a colour already premultiplied by its
// scaled alpha sa: c + keep d / 255 per channel is (keep d + 255 c) / 255.
ByteMix<true> ScaledMix(const Channels& ch, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    ByteMix<true> mix;
    const uint32_t keep = 255 - sa;
    mix.Set(3, keep, 255 * sa);  // alpha, or the unused byte
    mix.Set(ch.r / 8, keep, 255 * sr);
    mix.Set(ch.g / 8, keep, 255 * sg);
    mix.Set(ch.b / 8, keep, 255 * sb);
    mix.used = ch.used;
    return mix;
}

#if !defined(__SSE2__)
// Straight alpha "over", as SDL's blend mode BLEND.
inline uint32_t Over(uint32_t d, const Channels& ch, int sr, int sg, int sb, int sa) {
    const int inv255 = 255 - sa;
    const int dr = (d >> ch.r) & 255, dg = (d >> ch.g) & 255, db = (d >> ch.b) & 255;
    const int da = (d >> ch.a) & 255;
    const uint32_t nr = static_cast<uint32_t>((sr * sa + dr * inv255 + 127) / 255);
    const uint32_t ng = static_cast<uint32_t>((sg * sa + dg * inv255 + 127) / 255);
    const uint32_t nb = static_cast<uint32_t>((sb * sa + db * inv255 + 127) / 255);
    const uint32_t na = static_cast<uint32_t>(sa + (da * inv255 + 127) / 255);
    return ch.Pack(nr, ng, nb, na);
}
#endif

// Fills a set-up triangle of more than one colour.
void FillShaded(SDL_Surface* s, const Channels& ch, const Triangle& t) {
    auto* base = static_cast<uint8_t*>(s->pixels);
    t.ForEachSpan([&](int y, int xFirst, int xEnd) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
        const float px = static_cast<float>(xFirst) + 0.5f, py = static_cast<float>(y) + 0.5f;
#if defined(__SSE2__)
        // The four channels side by side, in the order of the pixel's bytes, each with the very
        // float operations of its own (so the very same values); the blend as in ByteMix.
        Floats4 c = t.Px * px + t.Py * py + t.P0;
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), round = _mm_set1_epi16(127);
        const __m128i opaqueAlpha = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0);
        int x = xFirst;
        // Two pixels a register, each byte in a 16-bit lane, with no branch: a pixel at full
        // alpha comes out as its colour from the same sum, one at no alpha is kept as it was.
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1), full = _mm_set1_epi16(255);
        const __m128i used = _mm_set1_epi32(static_cast<int>(ch.used));
        for (; x + 2 <= xEnd; x += 2) {
            const Floats4 c1 = c + t.Px;
            const __m128i v0 = _mm_cvttps_epi32(reinterpret_cast<__m128>(c + 0.5f));
            const __m128i v1 = _mm_cvttps_epi32(reinterpret_cast<__m128>(c1 + 0.5f));
            c = c1 + t.Px;
            const __m128i v = _mm_max_epi16(_mm_min_epi16(_mm_packs_epi32(v0, v1), full), zero);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
            const __m128i src =
                _mm_or_si128(_mm_andnot_si128(alphaLanes, v), _mm_and_si128(alphaLanes, full));
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i d = _mm_loadl_epi64(at);
            const __m128i dst = _mm_unpacklo_epi8(d, zero);
            __m128i mixed = _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))), round);
            mixed = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(mixed, one), _mm_srli_epi16(mixed, 8)), 8);
            const __m128i r = _mm_and_si128(_mm_packus_epi16(mixed, zero), used);
            const __m128i clear = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), zero);
            _mm_storel_epi64(at, _mm_or_si128(_mm_andnot_si128(clear, r), _mm_and_si128(clear, d)));
        }
        for (; x < xEnd; ++x, c += t.Px) {
            // Truncated towards zero, then clamped to 0..255 by saturation, as std::clamp does.
            const __m128i v = _mm_cvttps_epi32(reinterpret_cast<__m128>(c + 0.5f));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(v, v), zero);
            const auto pixel = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
            const uint32_t sa = pixel >> 24;
            if (sa == 0) continue;
            if (sa == 255) {
                row[x] = pixel & ch.used;
                continue;
            }
            // (s sa + d (255 - sa) + 127) / 255 per colour, sa + (da (255 - sa) + 127) / 255 for alpha.
            const __m128i src = _mm_or_si128(
                _mm_unpacklo_epi8(_mm_and_si128(bytes, _mm_cvtsi32_si128(0xFFFFFF)), zero), opaqueAlpha);
            const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero);
            const __m128i a = _mm_set1_epi16(static_cast<short>(sa)),
                          inv = _mm_set1_epi16(static_cast<short>(255 - sa));
            __m128i mixed =
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, inv)), round);
            mixed = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(mixed, one), _mm_srli_epi16(mixed, 8)), 8);
            row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero))) & ch.used;
        }
#else
        float r = t.P[0][0] * px + t.P[0][1] * py + t.P[0][2],
              g = t.P[1][0] * px + t.P[1][1] * py + t.P[1][2];
        float b = t.P[2][0] * px + t.P[2][1] * py + t.P[2][2],
              a = t.P[3][0] * px + t.P[3][1] * py + t.P[3][2];
        for (int x = xFirst; x < xEnd; ++x) {
            const int sa = std::clamp(static_cast<int>(a + 0.5f), 0, 255);
            if (sa > 0) {
                const int sr = std::clamp(static_cast<int>(r + 0.5f), 0, 255);
                const int sg = std::clamp(static_cast<int>(g + 0.5f), 0, 255);
                const int sb = std::clamp(static_cast<int>(b + 0.5f), 0, 255);
                uint32_t& d = row[x];
                if (sa == 255) {
                    d = ch.Pack(uint32_t(sr), uint32_t(sg), uint32_t(sb), 255u);
                } else {
                    d = Over(d, ch, sr, sg, sb, sa);
                }
            }
            r += t.P[0][0];
            g += t.P[1][0];
            b += t.P[2][0];
            a += t.P[3][0];
        }
#endif
    });
}

// One colour over spans of rows: an opaque one replaces the pixels, a translucent one blends.
class UniformFill {
public:
    UniformFill(SDL_Surface* s, const Channels& ch, SDL_Color c)
        : base_(static_cast<uint8_t*>(s->pixels)),
          pitch_(s->pitch),
          opaque_(c.a == 255),
          value_(ch.Pack(c.r, c.g, c.b, 255u)),
          over_(opaque_ ? ByteMix<true>{} : OverMix(ch, c.r, c.g, c.b, c.a)) {}
    void operator()(int y, int xFirst, int xEnd) const {
        auto* row = reinterpret_cast<uint32_t*>(base_ + static_cast<ptrdiff_t>(y) * pitch_);
        if (opaque_)
            std::fill(row + xFirst, row + xEnd, value_);
        else
            over_.Row(row + xFirst, xEnd - xFirst);
    }

private:
    uint8_t* base_;
    int pitch_;
    bool opaque_;
    uint32_t value_;
    ByteMix<true> over_;
};

bool SameColour(SDL_Color p, SDL_Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

}  // namespace

std::vector<SoftRasterizer::InkRow> SoftRasterizer::FindInk(const SDL_Surface* image) {
    std::vector<InkRow> rows;
    if (!image || image->format->format != SDL_PIXELFORMAT_ARGB8888 || image->w > 0xFFFF) return rows;
    rows.resize(static_cast<size_t>(image->h));
    for (int y = 0; y < image->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                            static_cast<ptrdiff_t>(y) * image->pitch);
        int first = 0, end = image->w;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        if (first == end) continue;  // air: {0, 0}
        rows[static_cast<size_t>(y)] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
    }
    return rows;
}

namespace {

// An ARGB8888 pixel with its alpha modulated, in SDL's order: alpha scaled, then the colour
// premultiplied by it (all truncating); blended "over" by the caller.
struct ScaledPixel {
    uint32_t r, g, b, a;
};
ScaledPixel Scaled(uint32_t s, uint32_t mod) {
    const uint32_t sa = (s >> 24) * mod / 255;
    ScaledPixel p{(s >> 16) & 255, (s >> 8) & 255, s & 255, sa};
    if (sa < 255) p = {p.r * sa / 255, p.g * sa / 255, p.b * sa / 255, sa};
    return p;
}

// One row of Blend: n pixels of `in` (ARGB8888) over `out`.
void BlendRow(const uint32_t* in, uint32_t* out, int n, uint32_t mod, const Channels& ch, bool mirrored) {
    if (mod == 255) {
        // SDL's per-pixel alpha blitter from ARGB8888 to the same layout or its mirror
        // ABGR8888 (RGBA32): red and blue worked on together, shifts instead of divisions.
        int i = 0;
#if defined(__SSE2__)
        // Four pixels at once, each byte in a 16-bit lane: colour c + ((s - c) a >> 8) is
        // (c (256 - a) + s a) >> 8 and alpha a + (da (255 - a) >> 8) is (da (255 - a) + 256 a) >> 8
        // (see FastMix); a clear source pixel leaves its pixel as it is, an opaque one replaces it.
        const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(0xFF),
                      high = _mm_set1_epi32(0xFF000000);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1),
                      used = _mm_set1_epi32(static_cast<int>(ch.used));
        const __m128i lane256 = _mm_set1_epi16(256), alphaOne = _mm_and_si128(alphaLanes, _mm_set1_epi16(1));
        auto mix = [&](__m128i sw, __m128i dw) {  // two pixels, widened
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xFF), 0xFF);
            const __m128i m = _mm_sub_epi16(_mm_sub_epi16(lane256, a), alphaOne);
            const __m128i sv =
                _mm_or_si128(_mm_andnot_si128(alphaLanes, sw), _mm_and_si128(alphaLanes, lane256));
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dw, m), _mm_mullo_epi16(sv, a)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (mirrored)
                sp = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(low, _mm_slli_epi32(low, 16)), sp),
                                  _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, low), 16),
                                               _mm_and_si128(_mm_srli_epi32(sp, 16), low)));
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i mixed =
                _mm_packus_epi16(mix(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(d, zero)),
                                 mix(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(d, zero)));
            const __m128i alpha = _mm_and_si128(sp, high);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, high);
            __m128i r = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, mixed));
            r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, _mm_and_si128(r, used)));
            _mm_storeu_si128(at, r);
        }
#endif
        for (; i < n; ++i) {
            uint32_t s = in[i];
            const uint32_t alpha = s >> 24;
            if (!alpha) continue;
            uint32_t s1 = s & 0xff00ffu;
            if (mirrored) s1 = (s1 >> 16) | (s1 << 16);
            s &= 0xff00u;
            if (alpha == 255) {
                out[i] = (0xff000000u | s | s1) & ch.used;
                continue;
            }
            uint32_t d = out[i];
            uint32_t dalpha = d >> 24;
            uint32_t d1 = d & 0xff00ffu;
            d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ffu;
            d &= 0xff00u;
            d = (d + ((s - d) * alpha >> 8)) & 0xff00u;
            dalpha = alpha + (dalpha * (alpha ^ 0xFFu) >> 8);
            out[i] = (d1 | d | (dalpha << 24)) & ch.used;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const auto [sr, sg, sb, sa] = Scaled(in[i], mod);
        if (sa == 0) {  // leaves the colour as it is (SDL still rewrites the pixel: no unused byte)
            out[i] &= ch.used;
            continue;
        }
        const uint32_t d = out[i], keep = 255 - sa;
        const uint32_t dr = (d >> ch.r) & 255, dg = (d >> ch.g) & 255, db = (d >> ch.b) & 255,
                       da = (d >> ch.a) & 255;
        out[i] =
            ch.Pack(sr + keep * dr / 255, sg + keep * dg / 255, sb + keep * db / 255, sa + keep * da / 255);
    }
}

// Blend's row for an image that holds the one pixel `s` throughout: the same pixels.
void BlendUniformRow(uint32_t s, uint32_t* out, int n, uint32_t mod, const Channels& ch, bool mirrored) {
    if (mod == 255) {
        const uint32_t alpha = s >> 24;
        if (!alpha) return;
        if (mirrored) s = (s & 0xff00ff00u) | (s >> 16 & 0xffu) | (s & 0xffu) << 16;
        if (alpha == 255) return std::fill(out, out + n, s & ch.used);
        return FastMix(s, ch.used).Row(out, n);
    }
    const auto [sr, sg, sb, sa] = Scaled(s, mod);
    if (sa == 0) {
        for (int i = 0; i < n; ++i) out[i] &= ch.used;
        return;
    }
    ScaledMix(ch, sr, sg, sb, sa).Row(out, n);
}

// f(drawn, channels, mirrored) on the part `drawn` of `placed` inside the surface and the clip,
// the surface locked meanwhile; nothing when that part is empty.
template <class F>
void BlendInside(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Rect& placed, const F& f) {
    SDL_Rect area{0, 0, surface->w, surface->h}, drawn;
    if ((clip && !SDL_IntersectRect(&area, clip, &area)) || !SDL_IntersectRect(&area, &placed, &drawn))
        return;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    f(drawn, Channels(surface->format), surface->format->format == SDL_PIXELFORMAT_RGBA32);
    if (locked) SDL_UnlockSurface(surface);
}

uint32_t* PixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<ptrdiff_t>(y) * surface->pitch) +
           x;
}

}  // namespace

void SoftRasterizer::Blend(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Surface* src, int x, int y,
                           Uint8 alphaMod, const InkRow* ink) {
    if (!Supports(surface) || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    BlendInside(surface, clip, {x, y, src->w, src->h},
                [&](const SDL_Rect& drawn, const Channels& ch, bool mirrored) {
                    for (int row = drawn.y; row < drawn.y + drawn.h; ++row) {
                        const auto* in =
                            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                              static_cast<ptrdiff_t>(row - y) * src->pitch) +
                            (drawn.x - x);
                        int from = 0, to = drawn.w;  // the columns of `drawn` to blend
                        if (ink) {
                            const InkRow& r = ink[row - y];
                            from = std::max(from, r.first - (drawn.x - x));
                            to = std::min(to, r.end - (drawn.x - x));
                        }
                        if (from < to)
                            BlendRow(in + from, PixelAt(surface, drawn.x + from, row), to - from, alphaMod,
                                     ch, mirrored);
                    }
                });
}

void SoftRasterizer::BlendUniform(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Rect& rect,
                                  uint32_t pixel, Uint8 alphaMod) {
    if (!Supports(surface)) return;
    BlendInside(surface, clip, rect, [&](const SDL_Rect& drawn, const Channels& ch, bool mirrored) {
        for (int row = drawn.y; row < drawn.y + drawn.h; ++row)
            BlendUniformRow(pixel, PixelAt(surface, drawn.x, row), drawn.w, alphaMod, ch, mirrored);
    });
}

const SDL_Rect* SoftRasterizer::ClipOf(SDL_Renderer* renderer, SDL_Rect& clip) {
    SDL_RenderGetClipRect(renderer, &clip);
    return SDL_RenderIsClipEnabled(renderer) == SDL_TRUE ? &clip : nullptr;
}

bool SoftRasterizer::Supports(const SDL_Surface* surface) {
    if (!surface) return false;
    const Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGBA32 || f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void SoftRasterizer::Draw(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices,
                          const int* indices, int indexCount, Scratch* scratch) {
    if (!Supports(surface)) return;
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
    const Channels ch(surface->format);
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    if (scratch && scratch->pending_.size() != static_cast<size_t>(surface->h)) {
        scratch->pending_.assign(static_cast<size_t>(surface->h), Scratch::Span{});
        scratch->touched_.clear();
        scratch->touched_.reserve(static_cast<size_t>(surface->h));
    }
    // A run of triangles of one colour (the fans and rims of a shape's body) is filled a row at a
    // time: each row keeps the pixels the run has covered so far as one span, drawn when the next
    // span does not join it, the colour changes or a shaded triangle comes. Triangles of one
    // shape never overlap, so each pixel still takes the colour once, as triangle by triangle;
    // where spans of one translucent colour would overlap, the one kept is drawn first.
    SDL_Color colour{};
    bool running = false;
    auto drawPending = [&] {
        if (!running) return;
        const UniformFill fill(surface, ch, colour);
        for (const int y : scratch->touched_) {
            Scratch::Span& p = scratch->pending_[static_cast<size_t>(y)];
            fill(y, p.first, p.end);
            p = {};
        }
        scratch->touched_.clear();
        running = false;
    };
    Triangle t;
    for (int i = 0; i < indexCount / 3; ++i) {
        if (!t.Setup(area, ch, vertices[indices[3 * i]], vertices[indices[3 * i + 1]],
                     vertices[indices[3 * i + 2]]))
            continue;
        if (t.uniform && t.c0.a == 0) continue;  // clear all over: nothing to draw
        if (!t.uniform) {
            if (scratch) drawPending();
            FillShaded(surface, ch, t);
            continue;
        }
        if (!scratch) {
            t.ForEachSpan(UniformFill(surface, ch, t.c0));
            continue;
        }
        if (running && !SameColour(colour, t.c0)) drawPending();
        colour = t.c0;
        running = true;
        const bool opaque = t.c0.a == 255;
        t.ForEachSpan([&](int y, int xFirst, int xEnd) {
            Scratch::Span& p = scratch->pending_[static_cast<size_t>(y)];
            if (p.first == p.end) {
                scratch->touched_.push_back(y);
                p = {xFirst, xEnd};
            } else if (xFirst == p.end || (opaque && xFirst >= p.first && xFirst <= p.end)) {
                p.end = std::max(p.end, xEnd);  // an opaque colour may cover a pixel twice
            } else if (xEnd == p.first || (opaque && xEnd >= p.first && xEnd <= p.end)) {
                p.first = std::min(p.first, xFirst);
            } else {
                UniformFill(surface, ch, colour)(y, p.first, p.end);
                p = {xFirst, xEnd};
            }
        });
    }
    if (scratch) drawPending();
    if (locked) SDL_UnlockSurface(surface);
}

}  // namespace zentrak
