/*
 * Converts between calendar fields and seconds counted from 1970, and supplies the clock code.
 * DaysFromCivil and CivilFromDays are inverses that work on years starting in March, which puts
 * the leap day last. The getters split the seconds with rounding down, so moments before 1970
 * still give ordinary times of day. Parse checks its text completely before calling FromCivil,
 * which checks nothing.
 */
#include "platform/base/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace zentrak {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count to the previous year: 2024-02-29 gets y 2023 and doy 365, the
    // last day of that March-based year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: January of year 0 has y
    // -1 and must land in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, 719468 those from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and gives year 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // -1 / 86400 is 0 in C++ but -1 here, so one second before 1970 reads as 23:59:59 on the day
    // before.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The caller must ensure that pos + count lies within text; Parse does so by checking the length
// first.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Ties the literal limits in the header to the conversion at compile time.
static_assert(DateTime::MIN_SECONDS == DaysFromCivil(0, 1, 1) * 86400);
static_assert(DateTime::MAX_SECONDS == DaysFromCivil(100000, 1, 1) * 86400 - 1);

}  // namespace

// Fields past their range carry over: hour 25 on the 15th gives 01:00 on the 16th.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(DaysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 +
                    second);
}

DateTime DateTime::AddSeconds(int64_t s) const {
    // Held to the span of the range first, so that the sum cannot overflow.
    constexpr int64_t span = MAX_SECONDS - MIN_SECONDS;
    return DateTime(seconds_ + std::clamp(s, -span, span));
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(FloorDiv(seconds_, 86400)).year);
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(seconds_, 86400)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(seconds_, 86400)).day;
}
int DateTime::Hour() const {
    return static_cast<int>((seconds_ - FloorDiv(seconds_, 86400) * 86400) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>((seconds_ - FloorDiv(seconds_, 3600) * 3600) / 60);
}
int DateTime::Second() const {
    return static_cast<int>(seconds_ - FloorDiv(seconds_, 60) * 60);
}

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS", or "YYYYY-..." from the year 10000 on: what ToText writes.
    const size_t yearDigits = text.size() == 20 ? 5 : 4;  // digits of the year
    // The length test comes first and guards the indexing after it.
    if ((text.size() != 19 && text.size() != 20) || text[yearDigits] != '-' || text[yearDigits + 3] != '-' ||
        text[yearDigits + 6] != ' ' || text[yearDigits + 9] != ':' || text[yearDigits + 12] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, 0, yearDigits, y) || !ReadDigits(text, yearDigits + 1, 2, mo) ||
        !ReadDigits(text, yearDigits + 4, 2, d) || !ReadDigits(text, yearDigits + 7, 2, h) ||
        !ReadDigits(text, yearDigits + 10, 2, mi) || !ReadDigits(text, yearDigits + 13, 2, s)) {
        return std::nullopt;
    }
    if (yearDigits == 5 && y < 10000) return std::nullopt;  // one text per moment
    // The month is checked before DaysInMonth uses it as an index. Only digits were read, so the
    // time fields need no lower bound.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

void ManualClock::Advance(double seconds) {
    fraction_ += seconds;
    // The cast drops the fraction, which is carried on: three calls with 0.4 reach 1.2, moving the
    // clock one second and keeping about 0.2.
    const auto whole = static_cast<int64_t>(fraction_);
    if (whole != 0) {
        now_ = now_.AddSeconds(whole);
        fraction_ -= static_cast<double>(whole);
    }
}

}  // namespace zentrak
