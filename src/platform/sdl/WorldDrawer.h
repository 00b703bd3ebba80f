#pragma once
// WorldDrawer: the play field seen by the main orthographic camera — the camera's background
// colour, then every active renderer (shapes, gradients, particle bursts) in increasing
// sortingOrder, ties in scene order, each through its object's world transform. Lines get a
// soft shadow so the track floats over the sky. The list of renderers is rebuilt each frame
// into a reused buffer.

#include <vector>

#include "platform/base/Scene.h"
#include "platform/sdl/Painter.h"

namespace zentrak {

class Camera;
class Renderer2D;
class ShapeRenderer;
class GradientRenderer;
class ParticleSystem;

class WorldDrawer {
public:
    WorldDrawer() { items_.reserve(1024); }
    void Draw(Scene& scene, Painter& painter);

    // The shadow under lines: drop in canvas pixels and how dark.
    static constexpr float kLineShadowDrop = 7.0f;
    static constexpr float kLineShadowAlpha = 0.22f;

private:
    enum class Kind { Shape, Gradient, Particles };
    struct Item {
        Renderer2D* renderer;
        Kind kind;
        int order;
        int index;  // scene order, for a stable draw order
    };
    void Collect(SceneObject& object);
    void DrawShape(const ShapeRenderer& shape, const Affine2& worldToPixels, Painter& painter);
    void DrawGradient(const GradientRenderer& gradient, const Affine2& worldToPixels, Painter& painter);
    void DrawParticles(const ParticleSystem& particles, const Affine2& worldToPixels, Painter& painter);

    std::vector<Item> items_;
};

}  // namespace zentrak
