/*
 * Checks the stable sine, cosine, arctangent, arcsine and power of two against the C library. The
 * library's double result is rounded to float, and Ulps counts the float steps between that and
 * the stable one, with one step allowed in the sweeps. Infinity, the quadrant edges and whole
 * powers of two are checked apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/math/StableMath.h"

namespace zentrak {
namespace {

// Distance in float steps between two floats.
int64_t Ulps(float a, float b) {
    // The bits of a negative float grow as an integer while its value falls, so they are turned
    // round: -0.0f has the bits INT32_MIN and maps to 0, the next float below it to -1. Both zeros
    // are thus 0 steps apart.
    auto ordered = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
    };
    return std::llabs(ordered(a) - ordered(b));
}

// Within an ulp of the exactly rounded result (taken from the C library in double precision)
// over the angles the game turns through, several turns either way.
TEST(StableMathTest, SineAndCosineAreWithinAnUlp) {
    for (int i = -20000; i <= 20000; ++i) {
        const float x = static_cast<float>(i) * 0.00731f;
        EXPECT_LE(Ulps(StableSin(x), static_cast<float>(std::sin(static_cast<double>(x)))), 1) << x;
        EXPECT_LE(Ulps(StableCos(x), static_cast<float>(std::cos(static_cast<double>(x)))), 1) << x;
    }
    EXPECT_TRUE(std::isnan(StableSin(std::numeric_limits<float>::infinity())));
}

TEST(StableMathTest, Atan2KeepsEveryQuadrantAndEdge) {
    const float pi = 3.14159265f;
    // The sign of a zero y counts: with x = -1, 0 wants pi and -0.0f wants -pi.
    const struct {
        float y, x, want;
    } cases[] = {{0, 1, 0},          {1, 0, pi / 2},         {-1, 0, -pi / 2},
                 {1, 1, pi / 4},     {1, -1, 3 * pi / 4},    {-1, -1, -3 * pi / 4},
                 {0, -1, pi},        {-0.0f, -1, -pi},       {0, 0, 0},
                 {1e-30f, 1e30f, 0}, {1e30f, 1e-30f, pi / 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(StableAtan2(c.y, c.x), c.want) << c.y << ", " << c.x;
    for (int i = -2000; i <= 2000; ++i) {
        // i % 37 takes the sign of i, so x runs from about 5.3 (at -36) down to -1.9 (at 36).
        const float y = static_cast<float>(i) * 0.013f, x = 1.7f - static_cast<float>(i % 37) * 0.1f;
        EXPECT_LE(Ulps(StableAtan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 1)
            << y << " " << x;
        const float s = static_cast<float>(i) / 2000.0f;
        EXPECT_LE(Ulps(StableAsin(s), static_cast<float>(std::asin(double{s}))), 1) << s;
    }
}

TEST(StableMathTest, Exp2IsExactAtWholeNumbersAndCloseBetween) {
    for (int n = -60; n <= 60; ++n) EXPECT_EQ(StableExp2(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
    for (int i = -1000; i <= 1000; ++i) {
        const float x = static_cast<float>(i) * 0.0137f;
        EXPECT_LE(Ulps(StableExp2(x), static_cast<float>(std::exp2(double{x}))), 1) << x;
    }
}

}  // namespace
}  // namespace zentrak
