#pragma once
// Countdown: the text of a time left, total hours (not wrapped at 24), minutes and seconds, each
// at least two digits: 30 h 5 min 7 s reads "30:05:07". A time already past reads "00:00:00".

#include <cstdint>
#include <string>

namespace zentrak {

class Countdown {
public:
    static std::string Format(int64_t seconds);
};

}  // namespace zentrak
