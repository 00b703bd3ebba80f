/*
 * Clears the target and draws text through an SDL renderer, with glyphs sized in real pixels for
 * the viewport's scale. Measure and Text turn a style into a pixel size the same way and ask the
 * same store for the texture, so a measured size matches the text drawn at scale 1. Clear and Text
 * flush the batch before they draw, which keeps the order of calls.
 */
#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace zentrak {

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts) {}

int Painter::PixelSize(float canvasSize) const {
    // Never below 4 pixels: at scale 0.5 a size of 30 gives 15, and 5 gives 4.
    return std::max(4, static_cast<int>(std::lround(canvasSize * viewport_.Scale())));
}

void Painter::SetLanguage(std::string_view language) {
    if (language == fonts_.Language()) return;
    texts_.Clear();
    fonts_.SetLanguage(language);
}

void Painter::Clear(const Color& color) {
    batch_.Flush(renderer_);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), 255);
    SDL_RenderClear(renderer_);
}

Vec2 Painter::Measure(std::string_view utf8, const TextStyle& style) {
    const int wrap = style.wrapWidth > 0 ? PixelSize(style.wrapWidth) : 0;
    const TextTexture& t = texts_.Get(style.role, PixelSize(style.size), utf8, wrap);
    return Vec2(t.width, t.height) / viewport_.Scale();
}

void Painter::Text(std::string_view utf8, Vec2 canvasPos, const TextStyle& style, Vec2 scale, float degrees) {
    if (style.color.a <= 0.003f || utf8.empty() || scale.x == 0 || scale.y == 0) return;
    const int wrap = style.wrapWidth > 0 ? PixelSize(style.wrapWidth) : 0;
    const TextTexture& t = texts_.Get(style.role, PixelSize(style.size), utf8, wrap);
    if (!t.texture) return;
    batch_.Flush(renderer_);

    const float s = viewport_.Scale();
    Vec2 anchor = viewport_.CanvasToPixels().Apply(canvasPos);
    Vec2 size = Vec2(t.width, t.height) * glm::abs(scale);
    // The pivot lands on the anchor and is also the centre of rotation, so turning leaves it in
    // place: a 100 x 20 text with pivot 0.5, 0.5 at 200, 50 starts at 150, 40.
    SDL_FPoint center{style.pivot.x * size.x, style.pivot.y * size.y};
    SDL_FRect dst{anchor.x - center.x, anchor.y - center.y, size.x, size.y};
    int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };

    if (style.shadow) {
        // Two offset copies: a wide faint one and a close darker one read as a soft shadow.
        SDL_SetTextureColorMod(t.texture, 20, 16, 50);
        const float offsets[2] = {0.06f, 0.035f};
        const float alphas[2] = {0.22f, 0.30f};
        for (int i = 0; i < 2; ++i) {
            SDL_SetTextureAlphaMod(t.texture, byte(style.color.a * alphas[i]));
            SDL_FRect sh = dst;
            // The shadow shifts straight down the screen at any angle: a size of 100 at viewport
            // scale 0.5 moves 3, then 1.75 pixels.
            sh.y += style.size * offsets[i] * s;
            SDL_RenderCopyExF(renderer_, t.texture, nullptr, &sh, degrees, &center,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
    // Colour and alpha mods stay on the texture, so the shadow's must be replaced here.
    SDL_SetTextureColorMod(t.texture, byte(style.color.r), byte(style.color.g), byte(style.color.b));
    SDL_SetTextureAlphaMod(t.texture, byte(style.color.a));
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, degrees, &center, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace zentrak
