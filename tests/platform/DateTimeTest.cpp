/*
 * Checks that a DateTime, its count of seconds and its text form agree in both directions. Most
 * tests walk a table of cases: a moment is built from calendar fields or seconds, moved by the Add
 * methods where needed, turned into text and compared, and two of them also parse the text back.
 * Moments past either end of the supported range are expected to stop at that end. The last test
 * feeds the parser near misses, which must yield nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/DateTime.h"

namespace zentrak {
namespace {

// The stored text form is read back to the same second, across the calendar's corners.
TEST(DateTimeTest, TextRoundTrip) {
    // Seconds count from 1970-01-01 00:00:00, so that moment is 0 and the second before it is -1.
    // The leap day, the year's last day and the single-digit time fields test day counting and
    // zero padding.
    const struct {
        DateTime at;
        const char* text;
        int64_t seconds;
    } cases[] = {
        {DateTime::FromCivil(1970, 1, 1), "1970-01-01 00:00:00", 0},
        {DateTime::FromCivil(1969, 12, 31, 23, 59, 59), "1969-12-31 23:59:59", -1},
        {DateTime::FromCivil(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59", 1709251199},
        {DateTime::FromCivil(2026, 1, 15, 12, 0, 0), "2026-01-15 12:00:00", 1768478400},
        {DateTime::FromCivil(2000, 12, 31, 8, 5, 9), "2000-12-31 08:05:09", 978249909},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.at.ToText(), c.text);
        EXPECT_EQ(c.at.Seconds(), c.seconds);
        // Parse gives an optional result, so it is asserted before it is dereferenced.
        const auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.at);
    }
}

// Plain seconds on the local calendar: months, leap years and years roll over.
TEST(DateTimeTest, Arithmetic) {
    // The February cases pin the leap rule: 2024 has a 29th, while 2023 does not, and neither does
    // 2100, which divides by 100 but not by 400. 72 * 60 minutes are three whole days, so noon on
    // the 15th becomes noon on the 18th.
    const struct {
        DateTime result;
        const char* text;
    } cases[] = {
        {DateTime::FromCivil(2024, 2, 28).AddDays(1), "2024-02-29 00:00:00"},
        {DateTime::FromCivil(2023, 2, 28).AddDays(1), "2023-03-01 00:00:00"},
        {DateTime::FromCivil(2100, 2, 28).AddDays(1), "2100-03-01 00:00:00"},
        {DateTime::FromCivil(2026, 12, 31, 23, 59, 59).AddSeconds(1), "2027-01-01 00:00:00"},
        {DateTime::FromCivil(2026, 3, 1, 0, 30).AddHours(-1), "2026-02-28 23:30:00"},
        {DateTime::FromCivil(2026, 1, 15, 12).AddMinutes(72 * 60), "2026-01-18 12:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result.ToText(), c.text);

    const DateTime t = DateTime::FromCivil(2026, 7, 4, 13, 14, 15);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 7);
    EXPECT_EQ(t.Day(), 4);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 14);
    EXPECT_EQ(t.Second(), 15);
    // The argument is subtracted from the receiver: two hours later gives 7200, and measuring from
    // a day later gives -86400.
    EXPECT_EQ(t.AddHours(2).SecondsSince(t), 7200);
    EXPECT_EQ(t.SecondsSince(t.AddDays(1)), -86400);
    EXPECT_LT(t, t.AddSeconds(1));
}

// Every moment a DateTime can hold reads back from its own text, the ends of the range included.
TEST(DateTimeTest, EveryMomentReadsBackFromItsText) {
    // From here one more second needs a five-digit year in the text.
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
        // The moment's own text is parsed, so for clamped cases the value read back must equal the
        // end of the range, not the requested date.
        const auto back = DateTime::Parse(c.moment.ToText());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.moment);
    }
}

// Anything but the exact text form of a real moment reads as nothing.
TEST(DateTimeTest, InvalidTextIsRejected) {
    // The groups are missing parts, fields out of range, days the month does not have, wrong
    // widths or separators, stray spaces, non-digits and years outside the range.
    for (const char* text : {"",
                             "2026-01-15",
                             "2026-01-15 12:00",
                             "2026-13-01 00:00:00",
                             "2026-00-10 00:00:00",
                             "2026-02-30 00:00:00",
                             "2023-02-29 00:00:00",
                             "2026-04-31 00:00:00",
                             "2026-01-00 00:00:00",
                             "2026-01-15 24:00:00",
                             "2026-01-15 12:60:00",
                             "2026-01-15 12:00:60",
                             "2026-1-15 12:00:00",
                             "2026-01-15T12:00:00",
                             " 2026-01-15 12:00:00",
                             "2026-01-15 12:00:00 ",
                             "abcd-ef-gh ij:kl:mn",
                             "2026-01-15 12:00:0x",
                             "+026-01-15 12:00:00",
                             "2026/01/15 12:00:00",
                             "09999-12-31 23:59:59",  // five digits only from the year 10000 on
                             "100000-01-01 00:00:00",
                             "-001-01-01 00:00:00"}) {
        // The quotes make leading and trailing spaces visible in a failure message.
        EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
    }
    // A valid text must still parse, or a parser that refuses everything would pass the loop
    // above.
    EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59"), DateTime::FromCivil(2024, 2, 29, 23, 59, 59));
}

}  // namespace
}  // namespace zentrak
