#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/base/Random.h"

namespace zentrak {
namespace {

// Range(a, b) gives a up to b - 1, every one of them; an empty range gives a.
TEST(RandomTest, RangeIsHalfOpen) {
    const struct { int a, b; } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {10, 16}, {0, 200}, {5, 5}, {5, 2}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_TRUE(v < c.b || (c.b <= c.a && v == c.a)) << v;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b > c.a ? c.b - c.a : 1));
    }
    for (int i = 0; i < 1000; ++i) EXPECT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

// A seed gives the same draws on every CPU and compiler: recorded runs and seeded tests rely on it.
TEST(RandomTest, SameSeedSameDrawsEverywhere) {
    Random random(12345);
    for (int expected : {690, 381, 685, 553, 284, 737, 710, 158}) EXPECT_EQ(random.Range(0, 1000), expected);
    for (int expected : {-29, 0, -29, 15}) EXPECT_EQ(random.Range(-50, 50), expected);
    for (float expected : {0.964514494f, 0.461926281f, 0.653177083f}) EXPECT_EQ(random.Value(), expected);
    random.Seed(12345);
    EXPECT_EQ(random.Range(0, 1000), 690) << "seeding again starts over";
}

}  // namespace
}  // namespace zentrak
