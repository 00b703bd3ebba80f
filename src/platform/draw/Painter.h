#pragma once
// Painter: one frame's drawing on an SDL renderer — anti-aliased shapes (GeometryBatch) and
// cached texts (TextTextures) in the order they are asked for, placed through the canvas
// viewport. Shapes collect in a batch that is flushed before every text so layering is kept.

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/draw/CanvasViewport.h"
#include "platform/draw/GeometryBatch.h"
#include "platform/draw/ShapeTextures.h"
#include "platform/draw/TextTextures.h"
#include "platform/fonts/FontLibrary.h"

namespace zentrak {

struct TextStyle {
    FontFace role = FontFace::Body;
    float size = 32;  // canvas pixels
    Color color{1, 1, 1, 1};
    Vec2 pivot{0.5f, 0.5f};  // which point of the text sits at the position (0..1, y down)
    bool shadow = false;     // a soft dark shadow under the text (light text on the sky)
    bool outline = false;    // a dark rim about 3 px wide (light text that can lie over the line)
    float wrapWidth = 0;     // canvas pixels; 0: one line
    float maxHeight = 0;     // wrapped text: canvas pixels of lines kept; 0: all
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, FontLibrary& fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    FontLibrary& Fonts() { return fonts_; }
    TextTextures& Texts() { return texts_; }
    GeometryBatch& Geometry() { return batch_; }
    ShapeTextures& Shapes() { return shapes_; }
    const CanvasViewport& Viewport() const { return viewport_; }
    void SetViewport(const CanvasViewport& viewport) { viewport_ = viewport; }

    // The language texts are drawn in (string table code): picks the body font that has its
    // script and drops texts rendered for another language.
    void SetLanguage(std::string_view language);
    // Clears the whole drawable to a colour (the bars take it too).
    void Clear(const Color& color);
    // Clears the drawable to a colour but for `kept` (drawable pixels), which the caller paints
    // over opaque in full before the frame is done. In memory the pixels there are not filled
    // twice; a GPU clears the whole target, its quickest start of a frame.
    void ClearAround(const SDL_Rect& kept, const Color& color);
    // A text at a canvas position, scaled and rotated (degrees, clockwise on screen) about it.
    void Text(std::string_view utf8, Vec2 canvasPos, const TextStyle& style, Vec2 scale = {1, 1},
              float degrees = 0);
    // An opaque rectangle in drawable pixels (the fastest fill there is).
    void FillOpaque(const SDL_Rect& pixels, const Color& color);
    // An opaque rectangle in drawable pixels with a colour per row (pixels.h colours, top down).
    // On a GPU (and Mesa's software GL) one stretched copy of a strip one pixel wide, where a
    // fill per row would cost a draw call each; in memory a fill per run of equal rows.
    void FillRows(const SDL_Rect& pixels, const Color* rows);
    // A rounded box (canvas pixels, top-left origin) from the shape cache: radius in canvas
    // pixels, feather in drawable pixels, alpha on top of the colour's own. Pixels in `hidden`
    // (drawable pixels) are left alone: the caller paints them over next.
    void Box(Vec2 canvasMin, Vec2 canvasSize, float radius, const Color& color, float featherPixels = 1.0f,
             float alpha = 1.0f, const SDL_Rect* hidden = nullptr);
    // The drawable pixels that Box with these arguments (feather 1, alpha 1) paints opaque; empty
    // when none.
    SDL_Rect BoxInside(Vec2 canvasMin, Vec2 canvasSize, float radius, const Color& color);
    // The size of a text in canvas pixels (zero while texts are held).
    Vec2 Measure(std::string_view utf8, const TextStyle& style);
    // Held texts are neither drawn nor measured, and no font is touched: a window puts its first
    // frame on screen before the fonts are found and the texts rendered.
    void HoldTexts(bool hold) { textsHeld_ = hold; }
    // Draws the shapes collected so far.
    void Flush();
    // Until cleared (count 0), shapes and texts are drawn once into each of these clips (drawable
    // pixels, at most kMaxClips, not overlapping), each shape worked out once; the renderer's clip
    // is left at the last one. Fills take their own rectangles.
    static constexpr int kMaxClips = 4;
    void SetClips(const SDL_Rect* clips, int count);
    // The renderer's target when it is a memory surface: shapes are then filled into it directly
    // (much quicker than SDL's software triangle fill). nullptr: through the renderer.
    // Unscaled texts are then blended into it by the painter too (SDL decodes every pixel
    // through both formats), from pixels the text cache keeps instead of textures.
    void SetDirectSurface(SDL_Surface* surface) {
        direct_ = surface;
        texts_.KeepPixels(surface != nullptr);
        shapes_.SetDirectSurface(surface);
    }

private:
    int PixelSize(float canvasSize) const;
    // The outline's width in drawable pixels for a text of this size (canvas pixels).
    int OutlinePixels(float canvasSize) const;

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextTextures texts_;
    GeometryBatch batch_;
    ShapeTextures shapes_;
    CanvasViewport viewport_;
    SDL_Surface* direct_ = nullptr;
    SDL_Rect clips_[kMaxClips]{};
    int clipCount_ = 0;
    bool textsHeld_ = false;
    bool software_ = false;         // SDL's software renderer
    SDL_Texture* strip_ = nullptr;  // FillRows: a streaming texture one pixel wide
    int stripHeight_ = 0;
    std::vector<uint32_t> stripPixels_;
};

}  // namespace zentrak
