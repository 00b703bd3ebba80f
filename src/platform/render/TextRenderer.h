#pragma once
// TextRenderer: a line of text on the play field (the hint words over the ball), centred on its
// object and drawn with the rest of the world in sortingOrder. Its size follows the object's
// scale and the camera's zoom; the colour is the renderer's tint.

#include <string>

#include "platform/render/Renderer2D.h"

namespace zentrak {

class TextRenderer : public ComponentOf<TextRenderer, Renderer2D> {
public:
    std::string text;
    float fontSize = 0.5f;  // letter height in world units
    bool display = true;    // the rounded display face (false: the body face of the language)
    bool shadow = true;     // a soft dark shadow under the letters
    bool outline = true;    // a dark rim around the letters, so they read over the white line
};

}  // namespace zentrak
