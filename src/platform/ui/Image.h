#pragma once
// Image: a filled shape in its rectangle (a card, a pill button, a round button, a blocker), or a
// glyph of the icon font (Font Awesome 4.7) centred in it.

#include <cstdint>

#include "platform/ui/Graphic.h"

namespace zentrak {

enum class ImageShape { Rect, RoundedRect, Circle, Icon };

class Image : public ComponentOf<Image, Graphic> {
public:
    ImageShape shape = ImageShape::Rect;
    // RoundedRect: corner radius in canvas pixels (half the height gives a pill).
    float cornerRadius = 0;
    // Icon: the code point in the icon font (0xF028 the speaker...) and its size in canvas pixels
    // (0: 70 % of the rectangle's smaller side).
    uint32_t iconCodePoint = 0;
    float iconSize = 0;
    // A soft drop shadow under the shape (cards, buttons): its offset downward in pixels; 0: none.
    float shadow = 0;
};

}  // namespace zentrak
