#pragma once
// LineBreaker: where a text may be broken into lines, by the Unicode line-breaking rules (UAX #14,
// from libunibreak: no line starts with closing punctuation such as "，" or "。", none ends with
// an opening one) and, inside runs of Thai, which puts no spaces between words, between the
// words libthai finds in its dictionary; and a text wrapped to a width at those places.
//
// On the desktop both libraries are opened at run time, like SDL2_ttf (TtfFunctions.h): only a
// wrapped text needs them. Without libunibreak lines break after spaces only; without libthai
// (or its dictionary) Thai breaks at its spaces. Either is logged once. A browser's build links
// them in and fetches the Thai dictionary with the Thai fonts.

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace zentrak {

class LineBreaker {
public:
    // What may follow each byte of a text (the last byte of each character counts).
    enum Break : char { MUST = 0, ALLOW = 1, NONE = 2 };

    // One entry a byte of utf8. language: the string table's code ("ja", "zh-rCN"), for the
    // rules that differ between Chinese, Japanese and Korean.
    static std::vector<char> Breaks(std::string_view utf8, std::string_view language);
    // The text with a newline at each place it wraps at `width` pixels set in `font`, at the last
    // break that fits (a word longer than the width is cut where it must), the spaces at a wrap
    // left out; at most maxLines lines (0: every line).
    static std::string Wrap(TTF_Font* font, std::string_view utf8, int width, std::string_view language,
                            int maxLines = 0);
    // What of the two libraries cannot be used, and why; empty when both are there.
    static std::string Missing();
};

}  // namespace zentrak
