#pragma once
// TextOutline: the dark outline that lets light text read over the near-white line: the text's
// coverage grown by a disc (a max filter, so the anti-aliased rim stays soft) in one colour.

#include <SDL.h>

#include <cstdint>

namespace zentrak {

class TextOutline {
public:
    // The outline of a rendered text (ARGB8888; only its alpha is read): a new ARGB8888 surface
    // `radius` pixels larger on every side, of colour rgb (0xRRGGBB) and the text's coverage
    // grown by the radius times `alpha` (0..255). nullptr when it cannot be made. The caller owns it.
    static SDL_Surface* Make(const SDL_Surface* text, int radius, uint32_t rgb, uint8_t alpha);
};

}  // namespace zentrak
