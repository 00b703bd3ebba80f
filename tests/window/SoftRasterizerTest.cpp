#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/base/Math.h"
#include "platform/draw/SoftRasterizer.h"
#include "support/PixelCompare.h"

namespace zentrak {
namespace {

// Filling runs of one colour row by row (with a scratch) must give the very image of drawing
// every triangle in order; a span drawn twice, lost or drawn out of order shows here as a
// difference.
class SoftRasterizerCoverTest : public ::testing::Test {
protected:
    static constexpr int kW = 96, kH = 80;
    SoftRasterizerCoverTest()
        : plain(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
          culled(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~SoftRasterizerCoverTest() override {
        SDL_FreeSurface(plain);
        SDL_FreeSurface(culled);
    }
    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{a.x, a.y}, ca, {0, 0}});
        vertices.push_back({{b.x, b.y}, cb, {0, 0}});
        vertices.push_back({{c.x, c.y}, cc, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color color) { Tri(a, b, c, color, color, color); }
    // Draws the triangles both ways (over the same grey start) and counts differing pixels.
    int Differences(const SDL_Rect* clip = nullptr) {
        for (SDL_Surface* s : {plain, culled}) SDL_FillRect(s, nullptr, 0xFF404040u);
        const int n = static_cast<int>(indices.size());
        SoftRasterizer::Draw(plain, clip, vertices.data(), indices.data(), n);
        SoftRasterizer::Draw(culled, clip, vertices.data(), indices.data(), n, &cover);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            differ += std::memcmp(static_cast<uint8_t*>(plain->pixels) + y * plain->pitch,
                                  static_cast<uint8_t*>(culled->pixels) + y * culled->pitch, kW * 4) != 0;
        return differ;
    }
    uint32_t At(SDL_Surface* s, int x, int y) {
        return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
    // Opaque, translucent and shaded (a colour per corner, like a feathered rim) triangles in
    // every order, some partly off the surface.
    void RandomStack(unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> x(-20, kW + 20), y(-20, kH + 20);
        std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
        for (int i = 0; i < 300; ++i) {
            auto colour = [&](int k) {
                const Uint8 a = k == 0 ? 255 : k == 1 ? static_cast<Uint8>(byte(rng)) : k == 2 ? 0 : 255;
                return SDL_Color{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                                 static_cast<Uint8>(byte(rng)), a};
            };
            const int k = kind(rng);
            if (k == 3)
                Tri({x(rng), y(rng)}, {x(rng), y(rng)}, {x(rng), y(rng)}, colour(0), colour(1), colour(0));
            else
                Tri({x(rng), y(rng)}, {x(rng), y(rng)}, {x(rng), y(rng)}, colour(k));
        }
    }

    SDL_Surface* plain;
    SDL_Surface* culled;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SoftRasterizer::Scratch cover;
};

TEST_F(SoftRasterizerCoverTest, LayeringIsKeptWhateverIsOpaque) {
    const SDL_Color red{255, 0, 0, 255}, glass{0, 0, 255, 100}, green{0, 255, 0, 255};
    // Glass over an opaque square stays seen; an opaque square over glass hides it; opaque over
    // opaque keeps the later one.
    Tri({0, 0}, {60, 0}, {0, 60}, red);
    Tri({10, 10}, {70, 10}, {10, 70}, glass);
    Tri({30, 0}, {90, 0}, {30, 60}, green);
    Tri({5, 40}, {50, 40}, {5, 79}, glass);
    Tri({0, 45}, {40, 45}, {0, 79}, red);
    EXPECT_EQ(Differences(), 0);
    EXPECT_NE(At(culled, 12, 12), 0xFFFF0000u) << "the glass over the red square is drawn";
    EXPECT_EQ(At(culled, 35, 5), 0xFF00FF00u);
    EXPECT_EQ(At(culled, 6, 50), 0xFFFF0000u);
}

TEST_F(SoftRasterizerCoverTest, RandomStacksDrawTheSameImage) {
    RandomStack(7);
    EXPECT_EQ(Differences(), 0);
    const SDL_Rect clip{13, 9, 50, 41};
    EXPECT_EQ(Differences(&clip), 0);
}

TEST_F(SoftRasterizerCoverTest, CoverLeftFromAnEarlierCallHidesNothing) {
    // The scratch is kept from call to call; a later call must not draw what an earlier one left.
    Tri({0, 0}, {95, 0}, {0, 79}, SDL_Color{255, 255, 255, 255});
    Tri({95, 0}, {95, 79}, {0, 79}, SDL_Color{255, 255, 255, 255});
    EXPECT_EQ(Differences(), 0);
    vertices.clear();
    indices.clear();
    Tri({0, 0}, {95, 0}, {0, 79}, SDL_Color{0, 0, 255, 128});
    Tri({10, 10}, {40, 10}, {10, 40}, SDL_Color{0, 255, 0, 255});
    EXPECT_EQ(Differences(), 0);
    EXPECT_NE(At(culled, 60, 5), 0xFF404040u);
}

// Many calls with one scratch, a call of a thousand translucent triangles of one colour over
// each other, and a call after the surface changed size all draw what the triangles do.
TEST_F(SoftRasterizerCoverTest, NumbersRunningOutAcrossCallsHideNothing) {
    RandomStack(29);  // 300 triangles a call: 218 calls number 65,400 of them
    for (int call = 0; call < 218; ++call) ASSERT_EQ(Differences(), 0) << "call " << call;
    vertices.clear();
    indices.clear();
    for (int i = 0; i < 1000; ++i)
        Tri({-1, -1}, {float(2 * kW), -1}, {-1, float(2 * kH)}, SDL_Color{200, 10, 10, 3});
    Tri({0, 0}, {2, 0}, {0, float(kH)}, SDL_Color{0, 0, 0, 255});  // an opaque sliver down every row
    EXPECT_EQ(Differences(), 0);
    SDL_Surface* larger = SDL_CreateRGBSurfaceWithFormat(0, kW + 8, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(larger, nullptr, 0xFF404040u);
    RandomStack(31);
    SoftRasterizer::Draw(larger, nullptr, vertices.data(), indices.data(), static_cast<int>(indices.size()),
                         &cover);
    EXPECT_EQ(Differences(), 0);
    SDL_FreeSurface(larger);
}

// Runs of triangles of one colour: each pixel takes the colour once for every triangle over it,
// whether the run's triangles meet (a fan), overlap (translucent: blended twice; opaque: the same),
// lie apart in a row, or are broken by a shaded triangle or another colour over them.
TEST_F(SoftRasterizerCoverTest, RunsOfOneColourDrawEveryTriangleOnce) {
    const SDL_Color glass{0, 0, 255, 100}, red{255, 0, 0, 255}, ink{20, 200, 20, 160};
    const SDL_Color clear{0, 0, 255, 0};
    auto fan = [&](Vec2 c, float r, int n, SDL_Color colour) {  // a convex polygon's body
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * i / n, b = 6.2831853f * (i + 1) / n;
            Tri(c, {c.x + r * std::cos(a), c.y + r * std::sin(a)},
                {c.x + r * std::cos(b), c.y + r * std::sin(b)}, colour);
        }
    };
    struct Case {
        const char* name;
        std::function<void()> build;
        int x, y;   // a pixel the run covers
        int onceX;  // a pixel of row y that one triangle covers where (x, y) has two; -1: none
    } const cases[] = {
        {"a fan",
         [&] {
             fan({40, 40}, 30, 48, glass);
         },
         40, 40, -1},
        {"overlapping glass",
         [&] {
             fan({30, 40}, 25, 24, glass);
             fan({50, 40}, 25, 24, glass);
         },
         40, 40, 12},
        {"an opaque fan over itself",
         [&] {
             fan({30, 40}, 25, 24, red);
             fan({50, 40}, 25, 24, red);
         },
         40, 40, -1},
        {"apart in a row",
         [&] {
             Tri({5, 5}, {20, 5}, {5, 70}, glass);
             Tri({60, 5}, {90, 5}, {90, 70}, glass);
             Tri({10, 5}, {70, 5}, {40, 70}, glass);
         },
         40, 20, -1},
        {"broken by a rim",
         [&] {
             fan({40, 40}, 30, 24, glass);
             Tri({10, 10}, {80, 20}, {30, 70}, ink, clear, ink);
             fan({40, 40}, 20, 24, glass);
         },
         40, 40, -1},
        {"another colour between",
         [&] {
             fan({40, 40}, 30, 24, glass);
             fan({40, 40}, 20, 24, ink);
             fan({45, 40}, 20, 24, glass);
         },
         40, 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vertices.clear();
        indices.clear();
        c.build();
        EXPECT_EQ(Differences(), 0);
        EXPECT_NE(At(culled, c.x, c.y), 0xFF404040u) << "the run is drawn";
        if (c.onceX >= 0) {
            EXPECT_NE(At(culled, c.x, c.y), At(culled, c.onceX, c.y)) << "blended twice";
        }
        const SDL_Rect clip{13, 9, 50, 41};
        EXPECT_EQ(Differences(&clip), 0);
    }
}

// A triangle with a colour per corner (a feathered rim, a gradient) shades each pixel as its
// corners' colours interpolated at the pixel's centre and blends it over what is there, in every
// layout drawn into; a pixel where the colour has no alpha keeps every byte it had (a window's
// unused byte too). The reference is worked out in double precision, so a unit of rounding either
// way is allowed; spans of every length, odd and even, from the triangle's slant.
TEST(SoftRasterizerShadeTest, ACornerColouredTriangleShadesAndBlendsEachPixel) {
    constexpr int kW = 90, kH = 60;
    const Vec2 p[3] = {{-4.3f, 2.2f}, {88.6f, 9.7f}, {20.1f, 57.4f}};
    struct Corners {
        SDL_Color c[3];
        int shadedAtLeast;  // pixels with any alpha
    } const cases[] = {
        {{{250, 10, 40, 255}, {5, 220, 90, 0}, {30, 60, 240, 180}}, 1000},  // from opaque to clear
        {{{250, 10, 40, 0}, {5, 220, 90, 0}, {30, 60, 240, 1}}, 0},         // next to no alpha anywhere
    };
    std::mt19937 rng(5);
    for (const Corners& cs : cases)
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
            const SDL_Color* corner = cs.c;
            SCOPED_TRACE(testing::Message()
                         << SDL_GetPixelFormatName(format) << " alpha " << int(corner[2].a));
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            const SDL_PixelFormat* f = s->format;
            std::vector<uint32_t> before(static_cast<size_t>(kW) * kH);
            for (uint32_t& v : before) v = rng();  // the unused byte of a window's layout too
            std::memcpy(s->pixels, before.data(), before.size() * 4);
            std::vector<SDL_Vertex> v;
            for (int k = 0; k < 3; ++k) v.push_back({{p[k].x, p[k].y}, corner[k], {0, 0}});
            const int indices[3] = {0, 1, 2};
            SoftRasterizer::Draw(s, nullptr, v.data(), indices, 3);
            const double area =
                double(p[1].x - p[0].x) * (p[2].y - p[0].y) - double(p[1].y - p[0].y) * (p[2].x - p[0].x);
            int wrong = 0, shaded = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const double cx = x + 0.5, cy = y + 0.5;
                    double w[3];
                    for (int k = 0; k < 3; ++k) {
                        const Vec2 a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                        w[k] = ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x)) / area;
                    }
                    const uint32_t d = before[static_cast<size_t>(y) * kW + x];
                    const uint32_t got = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                    if (std::min({w[0], w[1], w[2]}) < 1e-3) continue;  // outside, or too near an edge to say
                    auto mix = [&](auto channel) {
                        return w[0] * channel(corner[0]) + w[1] * channel(corner[1]) +
                               w[2] * channel(corner[2]);
                    };
                    const double sa = mix([](SDL_Color c) { return double(c.a); });
                    if (sa < 0.4) {
                        wrong += got != d;
                        continue;
                    }
                    ++shaded;
                    const double src[3] = {mix([](SDL_Color c) { return double(c.r); }),
                                           mix([](SDL_Color c) { return double(c.g); }),
                                           mix([](SDL_Color c) { return double(c.b); })};
                    const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
                    const Uint8 shifts[3] = {f->Rshift, f->Gshift, f->Bshift};
                    for (int k = 0; k < 3; ++k) {
                        const double dv = (d & masks[k]) >> shifts[k];
                        const double want = (src[k] * sa + dv * (255 - sa)) / 255;
                        wrong += std::abs(double((got & masks[k]) >> shifts[k]) - want) > 2;
                    }
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GE(shaded, cs.shadedAtLeast);
            SDL_FreeSurface(s);
        }
}

// A window's surface keeps no alpha (XRGB): the colours must be those drawn into ARGB, the same
// layout, and the unused byte must stay as SDL leaves it (0), not take the blue channel's alpha.
TEST_F(SoftRasterizerCoverTest, AWindowSurfaceWithoutAlphaGetsTheSameColours) {
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(SoftRasterizer::Supports(window));
    RandomStack(19);
    const SDL_Rect clip{13, 9, 50, 41};
    for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
        ASSERT_EQ(Differences(c), 0);
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0x40, 0x40, 0x40));
        SoftRasterizer::Draw(window, c, vertices.data(), indices.data(), static_cast<int>(indices.size()),
                             &cover);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += At(window, x, y) != (At(plain, x, y) & 0x00FFFFFFu);
        EXPECT_EQ(differ, 0);
    }
    SDL_FreeSurface(window);
}

// A translucent triangle of one colour blends as SDL's BLEND does, rounded: each colour
// (s a + d (255 - a) + 127) / 255 and alpha a + (da (255 - a) + 127) / 255, over every kind of
// background in every layout drawn into, on spans of every length (whole groups of pixels and
// the rest), and where an opaque triangle drawn later covers part of it.
TEST_F(SoftRasterizerCoverTest, ATranslucentColourBlendsAsSdlsBlendRounded) {
    std::mt19937 rng(23);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        const SDL_PixelFormat* f = s->format;
        for (Uint8 a : {1, 2, 77, 128, 200, 254}) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " alpha " << int(a));
            const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                              a};
            std::vector<uint32_t> before(static_cast<size_t>(kW) * kH);
            for (uint32_t& v : before) v = rng() & (f->Rmask | f->Gmask | f->Bmask | f->Amask);
            std::memcpy(s->pixels, before.data(), before.size() * 4);
            vertices.clear();
            indices.clear();
            for (int y = 0; y < kH; ++y) {  // a strip a row high, one to twelve pixels long, per row
                const float x0 = static_cast<float>(y % 5), x1 = x0 + 1 + static_cast<float>(y % 12);
                Tri({x0, float(y)}, {x1, float(y)}, {x1, float(y + 1)}, c);
                Tri({x0, float(y)}, {x1, float(y + 1)}, {x0, float(y + 1)}, c);
            }
            Tri({0, 0}, {3, 0}, {0, float(kH)}, SDL_Color{1, 2, 3, 255});  // covers the first columns
            SoftRasterizer::Draw(s, nullptr, vertices.data(), indices.data(),
                                 static_cast<int>(indices.size()), &cover);
            int differ = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t d = before[static_cast<size_t>(y) * kW + x];
                    const int x0 = y % 5, x1 = x0 + 1 + y % 12;
                    uint32_t want = d;
                    auto over = [&](uint32_t mask, int shift, uint32_t src) {
                        const uint32_t v = (d & mask) >> shift;
                        return ((src * a + v * (255u - a) + 127) / 255) << shift;
                    };
                    if (x < 3 && 3.0f * (1.0f - (y + 0.5f) / kH) > x + 0.5f) {
                        want = SDL_MapRGBA(f, 1, 2, 3, 255);
                    } else if (x >= x0 && x < x1) {
                        want = over(f->Rmask, f->Rshift, c.r) | over(f->Gmask, f->Gshift, c.g) |
                               over(f->Bmask, f->Bshift, c.b);
                        if (f->Amask)
                            want |= (a + (((d & f->Amask) >> f->Ashift) * (255u - a) + 127) / 255)
                                    << f->Ashift;
                    }
                    differ += At(s, x, y) != want;
                }
            EXPECT_EQ(differ, 0);
        }
        SDL_FreeSurface(s);
    }
}

// A pixel is drawn when its centre lies inside, a centre on a left edge counting in and one on a
// right edge out: edges through pixel centres, on pixel borders, between them, and partly off
// the surface on either side.
TEST_F(SoftRasterizerCoverTest, SpansTakeThePixelsWhoseCentresLieInside) {
    struct Case {
        float left, right;
        int first, end;  // drawn columns [first, end)
    } const cases[] = {
        {10.5f, 20.5f, 10, 20}, {10.0f, 20.0f, 10, 20}, {10.2f, 20.7f, 10, 21},
        {9.6f, 9.9f, 10, 10},   {-7.5f, 3.5f, 0, 3},    {90.5f, 120.0f, 90, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " to " << c.right);
        vertices.clear();
        indices.clear();
        const SDL_Color white{255, 255, 255, 255};
        Tri({c.left, 2}, {c.right, 2}, {c.right, 9}, white);
        Tri({c.left, 2}, {c.right, 9}, {c.left, 9}, white);
        EXPECT_EQ(Differences(), 0);
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(At(plain, x, 5) == 0xFFFFFFFFu, x >= c.first && x < c.end) << "column " << x;
    }
}

// Every row of a triangle takes the pixels whose centres lie inside, whatever its height (rows
// are worked out a few at a time), its slant, a flat top or bottom, and part of it off the
// surface or outside the clip. The centres are tested here in double precision, one by one;
// centres within a thousandth of a pixel of an edge may go either way and are not judged.
TEST_F(SoftRasterizerCoverTest, EveryRowTakesTheCentresInside) {
    struct Case {
        Vec2 a, b, c;
    };
    std::vector<Case> cases = {
        {{10, 3}, {40, 3}, {25, 4}},           // one row
        {{10, 3.2f}, {40, 3.2f}, {25, 8.4f}},  // five rows, a flat top
        {{5, 2}, {60, 11}, {5, 11}},           // nine rows, a flat bottom
        {{0.5f, 0}, {1.5f, 79}, {3, 79}},      // a sliver down the whole height
        {{-30, -5}, {130, 40}, {20, 100}},     // bigger than the surface
    };
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> x(-15, kW + 15), y(-15, kH + 15), small(0, 9);
    for (int i = 0; i < 60; ++i) {
        const Vec2 a{x(rng), y(rng)};
        // big triangles, and small ones of one to a few rows
        if (i % 2)
            cases.push_back({a, {x(rng), y(rng)}, {x(rng), y(rng)}});
        else
            cases.push_back(
                {a, {a.x + small(rng) * 3, a.y + small(rng)}, {a.x - small(rng), a.y + small(rng)}});
    }
    const SDL_Rect clip{11, 7, 53, 45};
    for (const Case& c : cases) {
        for (const SDL_Rect* area : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
            SCOPED_TRACE(testing::Message()
                         << "(" << c.a.x << "," << c.a.y << ") (" << c.b.x << "," << c.b.y << ") (" << c.c.x
                         << "," << c.c.y << ")" << (area ? " clipped" : ""));
            vertices.clear();
            indices.clear();
            Tri(c.a, c.b, c.c, SDL_Color{255, 255, 255, 255});
            ASSERT_EQ(Differences(area), 0);
            const double cross =
                double(c.b.x - c.a.x) * (c.c.y - c.a.y) - double(c.b.y - c.a.y) * (c.c.x - c.a.x);
            const double sign = cross > 0 ? 1 : -1;
            const Vec2 p[3] = {c.a, c.b, c.c};
            int wrong = 0;
            for (int py = 0; py < kH; ++py) {
                for (int px = 0; px < kW; ++px) {
                    const double cx = px + 0.5, cy = py + 0.5;
                    bool inside = std::abs(cross) > 1e-6, unsure = false;
                    for (int e = 0; e < 3; ++e) {
                        const Vec2 s = p[e], t = p[(e + 1) % 3];
                        const double len = std::hypot(double(t.x - s.x), double(t.y - s.y));
                        const double d = sign * ((t.x - s.x) * (cy - s.y) - (t.y - s.y) * (cx - s.x)) / len;
                        unsure |= std::abs(d) < 1e-3;
                        inside &= d > 0;
                    }
                    if (area)
                        inside &= px >= area->x && px < area->x + area->w && py >= area->y &&
                                  py < area->y + area->h;
                    if (!unsure) wrong += inside != (At(plain, px, py) == 0xFFFFFFFFu);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A text blended by the painter must be the very pixels of SDL's own copy of the texture at
// that alpha: every source alpha over every kind of background, part of it off the surface, and
// through a clip. At full alpha into the layouts SDL blends with a vector blitter (x86), its
// colours round up to two units off the plain arithmetic; nothing else may differ.
TEST(SoftRasterizerBlendTest, ImageGivesSdlsOwnPixelsAtEveryAlpha) {
    constexpr int kW = 90, kH = 70;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(11);
    for (int i = 0; i < 64 * 48; ++i) {
        uint32_t v = rng();
        if (i % 5 == 0) v &= 0x00FFFFFFu;  // clear pixels, as around glyphs
        if (i % 7 == 0) v |= 0xFF000000u;  // opaque ones, as inside them
        static_cast<uint32_t*>(image->pixels)[i] = v;
    }
    const std::vector<SoftRasterizer::InkRow> ink = SoftRasterizer::FindInk(image);
    ASSERT_EQ(ink.size(), 48u);
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        std::vector<uint32_t> background(static_cast<size_t>(kW) * kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect clip{7, 5, 70, 50};
        for (Uint8 alpha : {1, 5, 77, 128, 254, 255}) {
            const bool exact = alpha < 255 || format == SDL_PIXELFORMAT_RGBA32;
            for (const SDL_Point at : {SDL_Point{10, 8}, SDL_Point{-20, 40}, SDL_Point{50, -9}}) {
                for (bool clipped : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << int(alpha) << " at " << at.x << "," << at.y << " clip " << clipped);
                    for (int i = 0; i < kW * kH; ++i) {
                        const uint32_t v = rng();
                        static_cast<uint32_t*>(ours->pixels)[i] = v;
                        static_cast<uint32_t*>(sdls->pixels)[i] = v;
                        background[static_cast<size_t>(i)] = v;
                    }
                    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
                    SDL_SetTextureAlphaMod(texture, alpha);
                    const SDL_Rect dst{at.x, at.y, 64, 48};
                    SDL_RenderCopy(renderer, texture, nullptr, &dst);
                    SDL_RenderFlush(renderer);
                    SoftRasterizer::Blend(ours, clipped ? &clip : nullptr, image, at.x, at.y, alpha);
                    // Only the inked columns read: the same colours.
                    std::memcpy(inked->pixels, background.data(), background.size() * 4);
                    SoftRasterizer::Blend(inked, clipped ? &clip : nullptr, image, at.x, at.y, alpha,
                                          ink.data());
                    int inkDiffer = 0;
                    for (int i = 0; i < kW * kH; ++i)
                        inkDiffer += ((static_cast<uint32_t*>(inked->pixels)[i] ^
                                       static_cast<uint32_t*>(ours->pixels)[i]) &
                                      (ours->format->Rmask | ours->format->Gmask | ours->format->Bmask |
                                       ours->format->Amask)) != 0;
                    ASSERT_EQ(inkDiffer, 0);
                    ASSERT_EQ(
                        test::DifferingPixels(static_cast<uint32_t*>(ours->pixels),
                                              static_cast<uint32_t*>(sdls->pixels), kW * kH, exact ? 0 : 2),
                        0);
                }
            }
        }
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(inked);
        SDL_FreeSurface(sdls);
    }
    SDL_FreeSurface(image);
}

// The inked columns of each row: from the first pixel with any alpha to just past the last, air
// on either side and in between left in, an empty row empty.
TEST(SoftRasterizerInkTest, EachRowKnowsItsInkedColumns) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 10, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    const struct Row {
        std::vector<int> inked;  // columns with alpha
        uint16_t first, end;
    } rows[] = {
        {{}, 0, 0}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 10}, {{3}, 3, 4}, {{1, 8}, 1, 9}, {{9}, 9, 10}};
    for (int y = 0; y < 5; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < 10; ++x) row[x] = 0x00FFFFFFu;  // white, no alpha: air
        for (int x : rows[y].inked) row[x] = 0x01FFFFFFu;   // the faintest ink counts
    }
    const std::vector<SoftRasterizer::InkRow> ink = SoftRasterizer::FindInk(image);
    ASSERT_EQ(ink.size(), 5u);
    for (int y = 0; y < 5; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(ink[static_cast<size_t>(y)].first, rows[y].first);
        EXPECT_EQ(ink[static_cast<size_t>(y)].end, rows[y].end);
    }
    SDL_FreeSurface(image);
}

}  // namespace
}  // namespace zentrak
