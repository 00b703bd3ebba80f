#pragma once
// WorldDrawer: the play field seen by the main orthographic camera — the camera's background
// colour, then every active renderer (shapes, gradients, particle bursts, texts) in increasing
// sortingOrder, ties in scene order, each through its object's world transform. The list of
// renderers is rebuilt each frame into a reused buffer.

#include <vector>

#include "platform/base/Scene.h"
#include "platform/draw/Painter.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {

class Camera;
class Renderer2D;
class ShapeRenderer;
class GradientRenderer;
class ParticleSystem;
class TextRenderer;

class WorldDrawer {
public:
    WorldDrawer() { items_.reserve(1024); }
    // hidden: canvas pixels an opaque layer will cover this frame (w = 0: none); the field is
    // drawn only in the bands of the canvas around it, with the same pixels there.
    void Draw(Scene& scene, Painter& painter, const UiRect& hidden = {});
    // A shape's triangles in `color`, drawn through `object` (its object's units to drawable
    // pixels; the shape's offset is applied here).
    static void Build(const ShapeRenderer& shape, const Affine2& object, const Color& color,
                      GeometryBatch& g);
    // A box in drawable pixels holding every pixel that Build paints: a shape whose box misses
    // the part of the view being drawn is left out.
    static SDL_FRect Reach(const ShapeRenderer& shape, const Affine2& object);

private:
    enum class Kind { Shape, Gradient, Particles, Text };
    struct Item {
        Renderer2D* renderer;
        Kind kind;
        int order;
        int index;  // scene order, for a stable draw order
    };
    void Collect(SceneObject& object);
    // Everything but the bars, inside the clips (parts of the canvas area that do not overlap):
    // the sky in each, then every shape made once and drawn into each.
    void DrawField(const Camera& camera, const Color& bg, const SDL_Rect& area, const SDL_Rect* clips,
                   int clipCount, Painter& painter);
    void DrawShape(const ShapeRenderer& shape, const Affine2& worldToPixels, Painter& painter);
    void DrawGradient(const GradientRenderer& gradient, const Affine2& worldToPixels, Painter& painter);
    // The overlay at the bottom of the draw order mixed with the background into opaque bands of
    // rows; false when it is not upright across the view (then it is drawn as a gradient).
    bool DrawSky(const GradientRenderer& gradient, const Color& bg, const Affine2& worldToPixels,
                 const SDL_Rect& area, const SDL_Rect& clip, Painter& painter);
    void DrawParticles(const ParticleSystem& particles, const Affine2& worldToPixels, Painter& painter);
    void DrawText(const TextRenderer& text, const Camera& camera, Painter& painter);

    // Shapes at least this opaque are drawn fully opaque, mixed with the sky (see DrawShape).
    static constexpr float kNearlyOpaque = 0.85f;
    // Rows of one colour in the sky, in pixels: fine enough that the steps never show.
    static constexpr int kSkyBand = 2;

    std::vector<Item> items_;
    Color sky_{0, 0, 0, 1};
    SDL_FRect drawn_{};        // the box around the clips being drawn, drawable pixels
    Vec2 origin_{0, 0};        // world point the frame is drawn from (see DrawOrigin)
    std::vector<Color> rows_;  // the sky's colour per drawn row
};

}  // namespace zentrak
