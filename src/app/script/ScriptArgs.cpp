/*
 * Strict number readers: the text must be a number within the limits, both ends included, or
 * nothing comes back.
 */
#include "app/script/ScriptArgs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zentrak {

std::optional<int64_t> ScriptArgs::WholeNumber(std::string_view text, int64_t min, int64_t max) {
    // from_chars accepts a minus sign but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test turns down "12a", and ec catches values too large for 64 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<double> ScriptArgs::Number(std::string_view text, double min, double max) {
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf", "nan" and hexadecimal; a script means plain decimals.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < min || value > max)
        return std::nullopt;
    // Needed for hexadecimal, as "0x10" is finite and passes the test above.
    if (copy.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
    return value;
}

}  // namespace zentrak
