#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/base/DateTime.h"

namespace zentrak {
namespace {

// Every moment a DateTime can hold reads back from its own text, the ends of the range included.
TEST(DateTimeTest, EveryMomentReadsBackFromItsText) {
    const DateTime lastOf9999 = DateTime::FromCivil(9999, 12, 31, 23, 59, 59);
    struct Case {
        DateTime moment;
        const char* text;
    } cases[] = {
        {DateTime::FromCivil(2026, 1, 15, 12, 0, 0), "2026-01-15 12:00:00"},
        {lastOf9999, "9999-12-31 23:59:59"},
        {lastOf9999.AddSeconds(1), "10000-01-01 00:00:00"},
        {DateTime::FromCivil(9999, 12, 31, 12, 0, 0).AddDays(1), "10000-01-01 12:00:00"},
        {DateTime::FromSeconds(DateTime::MIN_SECONDS), "0000-01-01 00:00:00"},
        {DateTime::FromSeconds(DateTime::MAX_SECONDS), "99999-12-31 23:59:59"},
        // Beyond the range a moment is held at the nearer end.
        {DateTime::FromSeconds(DateTime::MAX_SECONDS).AddSeconds(1), "99999-12-31 23:59:59"},
        {DateTime::FromSeconds(0).AddSeconds(std::numeric_limits<int64_t>::max()), "99999-12-31 23:59:59"},
        {DateTime::FromSeconds(0).AddSeconds(std::numeric_limits<int64_t>::min()), "0000-01-01 00:00:00"},
        {DateTime::FromCivil(200000, 1, 1), "99999-12-31 23:59:59"},
        {DateTime::FromCivil(-5, 6, 1), "0000-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.moment.ToText(), c.text);
        const auto back = DateTime::Parse(c.moment.ToText());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.moment);
    }
}

TEST(DateTimeTest, ParseTakesOnlyTheTextForm) {
    for (const char* text :
         {"", "2026-01-15", "2026-01-15 12:00", "2026-01-15 12:00:00 ", " 2026-01-15 12:00:00",
          "2026-02-29 12:00:00", "2026-01-15 24:00:00", "2026/01/15 12:00:00",
          "09999-12-31 23:59:59",  // five digits only from the year 10000 on
          "100000-01-01 00:00:00", "-001-01-01 00:00:00", "2026-01-15T12:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text));
    }
    EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59"), DateTime::FromCivil(2024, 2, 29, 23, 59, 59));
}

}  // namespace
}  // namespace zentrak
