#pragma once
// Label: a line (or wrapped block) of text in its rectangle.
//
// Labels do not catch touches unless raycastTarget is set, so text over the play field never
// keeps a finger from the ball.

#include <cstddef>
#include <string>

#include "platform/ui/Graphic.h"

namespace zentrak {

// The display face (rounded, for the logo, scores and big numbers) or the body face.
enum class FontRole { Display, Body };

// Where the text sits in its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public ComponentOf<Label, Graphic> {
public:
    // What a label lays out at most: twice the longest text a string table may hold, far below
    // what would stall the frames that lay it out.
    static constexpr size_t MAX_TEXT_BYTES = 4096;

    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;  // canvas pixels, before the rectangle's world scale
    FontRole fontRole = FontRole::Body;
    TextAlign alignment = TextAlign::Center;
    bool wrap = false;        // break lines at the rectangle's width
    bool shadow = false;      // soft dark shadow under the text (white text over the sky)
    bool outline = false;     // dark rim around the letters (white text that can lie over the line)
    float letterSpacing = 0;  // extra pixels between letters

    const std::string& Text() const { return text; }
    // Longer texts are cut to MAX_TEXT_BYTES at a character's start (one log line per label).
    void SetText(std::string value);

private:
    bool cutLogged_ = false;
};

}  // namespace zentrak
