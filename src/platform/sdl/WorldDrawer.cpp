/*
 * Each frame the scene tree is flattened into a list of drawable components, the list is sorted,
 * and each entry is turned into pixel geometry queued in the painter. Positions pass through a
 * chain of affine maps: object plane to world, world to canvas through the camera, canvas to
 * window pixels. The camera part is worked out once per frame and handed to the draw methods,
 * which add the object's own part where one applies. Drawing is clipped to the canvas, so the
 * queue must be flushed before the clip is lifted.
 */
#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <typeinfo>

#include "platform/base/PointerInput.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace zentrak {

namespace {

// The object's local plane (z = 0) to world x, y.
Affine2 LocalToWorld(const SceneObject& object) {
    // m[0] and m[1] hold the images of the x and y axes and m[3] the translation. The z parts are
    // dropped, which loses nothing for points at z = 0 seen in x and y.
    const Mat4 m = object.LocalToWorld();
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
}

// World x, y (z = 0) to canvas pixels, read off the camera (its tilt included).
Affine2 WorldToCanvas(const Camera& camera) {
    // Three probe points fix the whole map, which holds only while the projection is affine. If
    // the origin lands at (540, 960) and (1, 0, 0) at (640, 960), the x column is (100, 0).
    const Vec2 o = camera.WorldToScreen({0, 0, 0});
    const Vec2 x = camera.WorldToScreen({1, 0, 0}) - o;
    const Vec2 y = camera.WorldToScreen({0, 1, 0}) - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Color Tinted(const Color& c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

// Walks depth first, an object's own components before its children, so list order is scene order.
// An inactive object cuts off its whole subtree.
void WorldDrawer::Collect(SceneObject& object) {
    if (!object.ActiveSelf()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        // typeid compares the exact dynamic type, so a class derived from one of these three is
        // skipped. The kind recorded here is what makes the static_casts in Draw valid.
        const std::type_info& type = typeid(c);
        Kind kind;
        if (type == typeid(ShapeRenderer)) {
            kind = Kind::Shape;
        } else if (type == typeid(GradientRenderer)) {
            kind = Kind::Gradient;
        } else if (type == typeid(ParticleSystem)) {
            kind = Kind::Particles;
        } else {
            continue;
        }
        // A disabled renderer drops only itself; the object's other components and its children
        // are still visited.
        if (!c.IsEnabled()) continue;
        auto& r = static_cast<Renderer2D&>(c);
        // Only a pointer is kept, so the entry is good only while the scene's components stay in
        // place; Draw rebuilds the list before each use.
        items_.push_back({&r, kind, r.sortingOrder, static_cast<int>(items_.size())});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i));
}

void WorldDrawer::Draw(Scene& scene, Painter& painter) {
    const CanvasViewport& view = painter.Viewport();
    Camera* camera = Services::Find<Camera>();
    // Bars beside the canvas: a deep navy that sits well next to every band.
    painter.Clear(Color::FromBytes(14, 12, 30));
    const Vec2 size = view.CanvasSizeInPixels();
    // The offset is cut to whole pixels and the size rounded: an offset of 656.25 gives 656, a
    // width of 607.5 gives 608.
    const SDL_Rect area{static_cast<int>(view.Offset().x), static_cast<int>(view.Offset().y),
                        static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f)};
    SDL_RenderSetClipRect(painter.Renderer(), &area);
    // Without a camera the canvas still gets a fallback colour, then Draw stops before collecting
    // anything.
    const Color bg = camera ? camera->BackgroundColor() : Color::FromBytes(150, 70, 255);
    painter.FillOpaque(area, bg);
    if (!camera || !camera->Object().ActiveInHierarchy()) {
        painter.Flush();
        SDL_RenderSetClipRect(painter.Renderer(), nullptr);
        return;
    }

    items_.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i) Collect(scene.Root(i));
    // Orders 5, 0, 5 come out as 0, then the two 5s as collected; a plain sort could swap equal
    // entries from frame to frame and make them flicker.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    // Products apply right to left: world to canvas first, then canvas to pixels.
    const Affine2 worldToPixels = view.CanvasToPixels() * WorldToCanvas(*camera);
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Shape:
                DrawShape(static_cast<const ShapeRenderer&>(*item.renderer), worldToPixels, painter);
                break;
            case Kind::Gradient:
                DrawGradient(static_cast<const GradientRenderer&>(*item.renderer), worldToPixels, painter);
                break;
            case Kind::Particles:
                DrawParticles(static_cast<const ParticleSystem&>(*item.renderer), worldToPixels, painter);
                break;
        }
    }
    // Flush while the clip is still set, or queued shapes could spill onto the bars.
    painter.Flush();
    SDL_RenderSetClipRect(painter.Renderer(), nullptr);
}

void WorldDrawer::DrawShape(const ShapeRenderer& s, const Affine2& worldToPixels, Painter& painter) {
    // 0.003 is below one step of an 8-bit alpha (1/255 is about 0.0039), so such a shape is not
    // worth its geometry.
    if (s.color.a <= 0.003f) return;
    GeometryBatch& g = painter.Geometry();
    // The offset is applied first, in the object's own plane, so it turns and scales with the
    // object.
    const Affine2 m = worldToPixels * LocalToWorld(s.Object()) * Affine2::Translate(s.offset);
    switch (s.shape) {
        case ShapeKind::Circle:
            g.FillEllipse(m, {0, 0}, Vec2(s.radius), s.color);
            break;
        case ShapeKind::Box:
            g.FillRoundedRect(m, {0, 0}, s.size, s.cornerRadius, s.color);
            break;
        case ShapeKind::Polygon:
            g.FillPolygon(m, s.points.data(), static_cast<int>(s.points.size()), s.color);
            break;
        case ShapeKind::Ring:
            // Pulling the path in by half the width keeps the outer edge at radius: radius 2 and
            // width 0.5 give a path at 1.75 and a band from 1.5 to 2.
            g.StrokeEllipse(m, {0, 0}, Vec2(s.radius - s.width * 0.5f), s.width, s.color);
            break;
        case ShapeKind::Line: {
            const int n = static_cast<int>(s.points.size());
            // The shadow drops straight down on screen, whatever the object's rotation.
            const float px = painter.Viewport().Scale();
            // The translation stands on the left, so it acts last, in pixels. At scale 0.5 the
            // drop of 7 becomes 3.5.
            const Affine2 shadow = Affine2::Translate({0, kLineShadowDrop * px}) * m;
            // The shade follows the line's alpha, so both fade together: a line at 0.5 casts 0.11.
            const Color shade{0.04f, 0.03f, 0.14f, kLineShadowAlpha * s.color.a};
            const float feather = 12.0f * px;
            if (s.closed && n > 2) {
                // All shadows go down before the first line segment; in a single pass the shadow
                // of one segment would darken the segment drawn before it. The modulo closes the
                // loop: with 4 points the last capsule runs from 3 to 0.
                for (int pass = 0; pass < 2; ++pass)
                    for (int i = 0; i < n; ++i)
                        g.FillCapsule(pass == 0 ? shadow : m, s.points[i], s.points[(i + 1) % n], s.width,
                                      pass == 0 ? shade : s.color, pass == 0 ? feather : 1.0f);
            } else {
                g.StrokePolyline(shadow, s.points.data(), n, s.width, shade, feather);
                g.StrokePolyline(m, s.points.data(), n, s.width, s.color);
            }
            break;
        }
    }
}

void WorldDrawer::DrawGradient(const GradientRenderer& gr, const Affine2& worldToPixels, Painter& painter) {
    const Affine2 m = worldToPixels * LocalToWorld(gr.Object()) * Affine2::Translate(gr.offset);
    // Half extents around the offset; each corner is mapped separately, so a rotated object yields
    // a rotated quad.
    const Vec2 h = gr.size * 0.5f;
    painter.Geometry().FillQuadGradient(m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                                        m.Apply({-h.x, h.y}), gr.ColorAt(0), gr.ColorAt(1));
}

void WorldDrawer::DrawParticles(const ParticleSystem& ps, const Affine2& worldToPixels, Painter& painter) {
    GeometryBatch& g = painter.Geometry();
    for (int i = 0; i < ps.ParticleCount(); ++i) {
        const Particle& p = ps.ParticleAt(i);
        if (p.size <= 0) continue;
        // Particle positions are taken as world coordinates, so the system's own transform is not
        // applied here. Size is a diameter, hence the half, and the system's colour multiplies the
        // particle's.
        g.FillEllipse(worldToPixels, p.position, Vec2(p.size * 0.5f), Tinted(p.color, ps.color));
    }
}

}  // namespace zentrak
