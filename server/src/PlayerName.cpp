/*
 * Walks a name once, one decoded code point at a time, and returns the first problem met, so a
 * name with several faults reports just the earliest. An empty `code` in the result means the name
 * passed.
 */
#include "PlayerName.h"

#include <cstdint>

namespace zentrak::server {
namespace {

// Decodes one code point at `i` and moves past it; false for a malformed or overlong sequence.
bool Next(std::string_view s, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    size_t n = 0;
    if (b < 0x80) {
        cp = b;
        n = 1;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        n = 2;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        n = 3;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        n = 4;
    } else {
        return false;
    }
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length: C0 80 decodes to 0 in two bytes, below 0x80, so this overlong
    // form is refused.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
    return true;
}

// U+200D, the zero-width joiner, is in here, so emoji joined with it are refused.
bool Invisible(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
           (cp >= 0xFFF0 && cp <= 0xFFFF) || (cp >= 0xE0000 && cp <= 0xE007F);
}

}  // namespace

NameProblem CheckName(std::string_view name) {
    if (name.empty()) return {"empty", "the name is empty"};
    size_t count = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < name.size();) {
        uint32_t cp = 0;
        if (!Next(name, i, cp)) return {"characters", "the name is not valid UTF-8"};
        if (Invisible(cp)) return {"characters", "the name holds a control or invisible character"};
        // A trailing space can't be told yet; it shows after the loop, when `previous` is still a
        // space.
        if (cp == ' ' && (count == 0 || previous == ' '))
            return {"spaces", "the name has a leading or double space"};
        previous = cp;
        if (++count > kMaxNameCharacters) return {"too_long", "the name is longer than 20 characters"};
    }
    if (previous == ' ') return {"spaces", "the name ends with a space"};
    return {};
}

}  // namespace zentrak::server
