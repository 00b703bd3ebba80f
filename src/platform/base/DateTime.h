#pragma once
// A local date-time with one-second resolution, without a time zone, and its text form.
// Arithmetic is plain seconds on the local calendar, as a phone's local clock does it.
// A DateTime lies between 0000-01-01 00:00:00 and 99999-12-31 23:59:59: whatever is made or
// added beyond is held at the nearer end, so every moment has a text that Parse reads back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrak {

class DateTime {
public:
    static constexpr int64_t MIN_SECONDS = -62'167'219'200;    // 0000-01-01 00:00:00
    static constexpr int64_t MAX_SECONDS = 3'093'527'980'799;  // 99999-12-31 23:59:59

    DateTime() = default;
    // From calendar fields; the fields are not range-checked here (see Parse for checked input).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // From seconds since 1970-01-01 00:00:00 on the local calendar.
    static constexpr DateTime FromSeconds(int64_t s) { return DateTime(s); }

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;

    int64_t Seconds() const { return seconds_; }
    DateTime AddSeconds(int64_t s) const;
    DateTime AddMinutes(int64_t m) const { return AddSeconds(m * 60); }
    DateTime AddHours(int64_t h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(int64_t d) const { return AddSeconds(d * 86400); }

    // Seconds from other to this (this - other), as the bonus schedule compares them.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(seconds_ - other.seconds_);
    }

    // The stored text form: "YYYY-MM-DD HH:MM:SS", culture-free, read back exactly by Parse; from
    // the year 10000 on the year has five digits.
    std::string ToText() const;
    // Reads the text form; nothing for anything else (empty, partial, out-of-range fields, a
    // five-digit year below 10000).
    static std::optional<DateTime> Parse(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    constexpr explicit DateTime(int64_t s)
        : seconds_(s < MIN_SECONDS   ? MIN_SECONDS
                   : s > MAX_SECONDS ? MAX_SECONDS
                                     : s) {}
    int64_t seconds_ = 0;
};

// The local clock. The window uses the system clock; the headless runner and tests set it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime Now() const = 0;
};

// The device clock, in local time.
class SystemClock final : public IClock {
public:
    DateTime Now() const override;
};

// A clock that moves only when told: set, jumped, or advanced by the frames.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime start = DateTime::FromCivil(2026, 1, 15, 12, 0, 0))
        : now_(start), fraction_(0) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) {
        now_ = t;
        fraction_ = 0;
    }
    void AdvanceSeconds(int64_t s) { now_ = now_.AddSeconds(s); }
    // Adds game time; whole seconds reach Now() as they accumulate.
    void Advance(double seconds);

private:
    DateTime now_;
    double fraction_;
};

}  // namespace zentrak
