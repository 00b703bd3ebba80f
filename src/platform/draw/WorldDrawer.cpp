#include "platform/draw/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/base/PointerInput.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

namespace zentrak {

namespace {

// Drawing works in world units from an origin near the view, a whole multiple of this: the
// canvas axes below are read off the camera as differences of canvas points, whose error grows
// with their distance from the view and is multiplied by the objects' distance from the origin.
// Within one block of the world's origin it is the origin itself, so a short climb draws the same
// pixels as ever; a longer one is drawn as precisely as the first block.
constexpr float kDrawBlock = 128;

Vec2 DrawOrigin(const Camera& camera) {
    const Vec3 c = camera.Object().Position();
    return {std::trunc(c.x / kDrawBlock) * kDrawBlock, std::trunc(c.y / kDrawBlock) * kDrawBlock};
}

// The object's local plane (z = 0) to world x, y from origin.
Affine2 LocalToWorld(const SceneObject& object, Vec2 origin) {
    const Mat4 m = object.LocalToWorld();
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0] - origin.x, m[3][1] - origin.y};
}

// World x, y (z = 0) from origin to canvas pixels, read off the camera (its tilt included).
Affine2 WorldToCanvas(const Camera& camera, Vec2 origin) {
    const Vec3 at(origin, 0);
    const Vec2 o = camera.WorldToScreen(at);
    const Vec2 x = camera.WorldToScreen(at + Vec3(1, 0, 0)) - o;
    const Vec2 y = camera.WorldToScreen(at + Vec3(0, 1, 0)) - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Color Tinted(const Color& c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

void WorldDrawer::Collect(SceneObject& object) {
    if (!object.ActiveSelf()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        const std::type_info& type = typeid(c);
        Kind kind;
        if (type == typeid(ShapeRenderer)) {
            kind = Kind::Shape;
        } else if (type == typeid(GradientRenderer)) {
            kind = Kind::Gradient;
        } else if (type == typeid(ParticleSystem)) {
            kind = Kind::Particles;
        } else if (type == typeid(TextRenderer)) {
            kind = Kind::Text;
        } else {
            continue;
        }
        if (!c.IsEnabled()) continue;
        auto& r = static_cast<Renderer2D&>(c);
        items_.push_back({&r, kind, r.sortingOrder, static_cast<int>(items_.size())});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i));
}

void WorldDrawer::Draw(Scene& scene, Painter& painter, const UiRect& hidden) {
    const CanvasViewport& view = painter.Viewport();
    Camera* camera = Services::Find<Camera>();
    const Vec2 size = view.CanvasSizeInPixels();
    const SDL_Rect area{static_cast<int>(view.Offset().x), static_cast<int>(view.Offset().y),
                        static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f)};
    // Bars beside the canvas: a deep navy that sits well next to every band. The canvas itself
    // is painted over in full: by the field, and where it is hidden by the opaque panel.
    painter.ClearAround(area, Color::FromBytes(14, 12, 30));
    const Color bg = camera ? camera->BackgroundColor() : Color::FromBytes(150, 70, 255);
    if (!camera || !camera->Object().ActiveInHierarchy()) {
        SDL_RenderSetClipRect(painter.Renderer(), &area);
        painter.FillOpaque(area, bg);
        painter.Flush();
        SDL_RenderSetClipRect(painter.Renderer(), nullptr);
        return;
    }

    items_.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i) Collect(scene.Root(i));
    // Ties keep scene order through the index (std::sort needs no buffer, unlike a stable sort).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });

    // The hidden rectangle in whole drawable pixels, rounded inwards; then the bands around it:
    // above and below across the whole canvas, left and right beside it.
    const Affine2 m = view.CanvasToPixels();
    const Vec2 a = m.Apply({hidden.x, hidden.y}), b = m.Apply({hidden.x + hidden.w, hidden.y + hidden.h});
    SDL_Rect cut{static_cast<int>(std::ceil(a.x)), static_cast<int>(std::ceil(a.y)), 0, 0};
    cut.w = static_cast<int>(std::floor(b.x)) - cut.x;
    cut.h = static_cast<int>(std::floor(b.y)) - cut.y;
    if (hidden.w <= 0 || hidden.h <= 0 || !SDL_IntersectRect(&cut, &area, &cut)) {
        DrawField(*camera, bg, area, &area, 1, painter);
    } else {
        const SDL_Rect bands[4] = {{area.x, area.y, area.w, cut.y - area.y},
                                   {area.x, cut.y + cut.h, area.w, area.y + area.h - cut.y - cut.h},
                                   {area.x, cut.y, cut.x - area.x, cut.h},
                                   {cut.x + cut.w, cut.y, area.x + area.w - cut.x - cut.w, cut.h}};
        SDL_Rect shown[4];
        int count = 0;
        for (const SDL_Rect& band : bands)
            if (band.w > 0 && band.h > 0) shown[count++] = band;
        if (count > 0) DrawField(*camera, bg, area, shown, count, painter);
    }
    SDL_RenderSetClipRect(painter.Renderer(), nullptr);
}

void WorldDrawer::DrawField(const Camera& camera, const Color& bg, const SDL_Rect& area,
                            const SDL_Rect* clips, int clipCount, Painter& painter) {
    const CanvasViewport& view = painter.Viewport();
    // The sky at the middle of the view: the background, and the overlay when it lies at the
    // bottom of the draw order.
    sky_ = bg;
    if (!items_.empty() && items_.front().kind == Kind::Gradient) {
        const auto& gr = static_cast<const GradientRenderer&>(*items_.front().renderer);
        const Vec3 centre = camera.Object().Position();
        const Vec3 local = gr.Object().InverseTransformPoint({centre.x, centre.y, 0});
        const float f = std::clamp((local.y - gr.offset.y) / std::max(gr.size.y, 1e-3f) + 0.5f, 0.0f, 1.0f);
        const Color over = gr.ColorAt(f);
        sky_ = {Lerp(bg.r, over.r, over.a), Lerp(bg.g, over.g, over.a), Lerp(bg.b, over.b, over.a), 1};
    }
    origin_ = DrawOrigin(camera);
    const Affine2 worldToPixels = view.CanvasToPixels() * WorldToCanvas(camera, origin_);
    // The sky's opaque rows cover each clip; without them the background fills it.
    size_t first = 0;
    for (int c = 0; c < clipCount; ++c) {
        SDL_RenderSetClipRect(painter.Renderer(), &clips[c]);
        if (!items_.empty() && items_.front().kind == Kind::Gradient &&
            DrawSky(static_cast<const GradientRenderer&>(*items_.front().renderer), bg, worldToPixels, area,
                    clips[c], painter))
            first = 1;
        else
            painter.FillOpaque(clips[c], bg);
    }
    // The clips do not overlap, so drawing each shape into one clip after the other keeps every
    // pixel's layering; the shapes are worked out once for all of them.
    painter.SetClips(clips, clipCount);
    SDL_Rect box = clips[0];
    for (int c = 1; c < clipCount; ++c) SDL_UnionRect(&box, &clips[c], &box);
    drawn_ = {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
              static_cast<float>(box.h)};
    for (size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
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
            case Kind::Text:
                DrawText(static_cast<const TextRenderer&>(*item.renderer), camera, painter);
                break;
        }
    }
    painter.Flush();
    painter.SetClips(nullptr, 0);
}

SDL_FRect WorldDrawer::Reach(const ShapeRenderer& s, const Affine2& object) {
    // The shape's box in its object's units, its corners in pixels; then widened by what the
    // batch adds in pixels: up to a line's whole width more (a mitred join reaches out to twice
    // its half width), and the soft rim, mitred at sharp corners too, plus a pixel.
    Vec2 lo, hi;
    s.LocalBounds(lo, hi);
    const Vec2 corners[4] = {object.Apply(lo), object.Apply({hi.x, lo.y}), object.Apply(hi),
                             object.Apply({lo.x, hi.y})};
    Vec2 pmin = corners[0], pmax = corners[0];
    for (const Vec2& c : corners) {
        pmin = glm::min(pmin, c);
        pmax = glm::max(pmax, c);
    }
    const float scale = object.MaxScale();
    const float line = s.shape == ShapeKind::Line ? s.width * scale : 0.0f;
    const float pad = line + 2 * std::max(1.0f, s.feather * scale) + 2;
    return {pmin.x - pad, pmin.y - pad, pmax.x - pmin.x + 2 * pad, pmax.y - pmin.y + 2 * pad};
}

void WorldDrawer::Build(const ShapeRenderer& s, const Affine2& object, const Color& color, GeometryBatch& g) {
    const Affine2 m = object * Affine2::Translate(s.offset);
    // A soft edge is given in local units; the batch wants pixels (at least one, for AA).
    const float feather = std::max(1.0f, s.feather * m.MaxScale());
    switch (s.shape) {
        case ShapeKind::Circle:
            g.FillEllipse(m, {0, 0}, Vec2(s.radius), color, feather);
            break;
        case ShapeKind::Box:
            g.FillRoundedRect(m, {0, 0}, s.size, s.cornerRadius, color, feather);
            break;
        case ShapeKind::Polygon:
            g.FillPolygon(m, s.points.data(), static_cast<int>(s.points.size()), color, feather);
            break;
        case ShapeKind::Ring:
            g.StrokeEllipse(m, {0, 0}, Vec2(s.radius - s.width * 0.5f), s.width, color);
            break;
        case ShapeKind::Line: {
            const int n = static_cast<int>(s.points.size());
            if (s.closed && n > 2) {
                for (int i = 0; i < n; ++i)
                    g.FillCapsule(m, s.points[i], s.points[(i + 1) % n], s.width, color, feather);
            } else {
                g.StrokePolyline(m, s.points.data(), n, s.width, color, feather);
            }
            break;
        }
    }
}

void WorldDrawer::DrawShape(const ShapeRenderer& s, const Affine2& worldToPixels, Painter& painter) {
    if (s.color.a <= 0.003f) return;
    const Affine2 object = worldToPixels * LocalToWorld(s.Object(), origin_);
    // A shape wholly outside the clips (the pieces laid above the view) is neither built nor
    // scanned.
    const SDL_FRect reach = Reach(s, object);
    if (!SDL_HasIntersectionF(&reach, &drawn_)) return;
    // A nearly opaque shape (the track is white at 90 %) is drawn opaque in the colour it shows
    // over the sky: where two pieces of the track overlap they then do not show a brighter seam.
    Color color = s.color;
    if (color.a >= kNearlyOpaque && color.a < 1 && s.feather == 0) {
        color = {Lerp(sky_.r, color.r, color.a), Lerp(sky_.g, color.g, color.a),
                 Lerp(sky_.b, color.b, color.a), 1};
    }
    Build(s, object, color, painter.Geometry());
}

void WorldDrawer::DrawText(const TextRenderer& t, const Camera& camera, Painter& painter) {
    if (t.text.empty() || t.color.a <= 0.003f) return;
    const SceneObject& o = t.Object();
    const Vec3 scale = o.LossyScale();
    if (std::fabs(scale.x) < 1e-3f || std::fabs(scale.y) < 1e-3f) return;
    // Canvas pixels per world unit at the camera's zoom, rounded so a slow zoom makes few sizes.
    const float unit = static_cast<float>(kCanvasHeight) / (2 * camera.OrthographicSize());
    TextStyle style;
    style.role = t.display ? FontFace::Display : FontFace::BodyBold;
    style.size = std::round(t.fontSize * unit);
    style.color = t.color;
    style.shadow = t.shadow;
    style.outline = t.outline;
    painter.Text(t.text, camera.WorldToScreen(o.Position()), style, Vec2(scale.x, scale.y));
}

void WorldDrawer::DrawGradient(const GradientRenderer& gr, const Affine2& worldToPixels, Painter& painter) {
    const Affine2 m = worldToPixels * LocalToWorld(gr.Object(), origin_) * Affine2::Translate(gr.offset);
    const Vec2 h = gr.size * 0.5f;
    painter.Geometry().FillQuadGradient(m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                                        m.Apply({-h.x, h.y}), gr.ColorAt(0), gr.ColorAt(1));
}

bool WorldDrawer::DrawSky(const GradientRenderer& gr, const Color& bg, const Affine2& worldToPixels,
                          const SDL_Rect& area, const SDL_Rect& clip, Painter& painter) {
    const Affine2 m = worldToPixels * LocalToWorld(gr.Object(), origin_) * Affine2::Translate(gr.offset);
    const Vec2 h = gr.size * 0.5f;
    const Vec2 bottomLeft = m.Apply({-h.x, -h.y}), topRight = m.Apply({h.x, h.y});
    const Vec2 bottomRight = m.Apply({h.x, -h.y});
    // Only an upright overlay that spans the view's width is drawn this way.
    if (std::fabs(bottomLeft.y - bottomRight.y) > 0.5f || bottomLeft.x > area.x ||
        topRight.x < area.x + area.w)
        return false;
    // Right above the background: both mix into opaque rows, the quickest fill there is.
    const float top = topRight.y, bottom = bottomLeft.y;
    // The bands keep their places in the whole area when only a part of it is drawn.
    rows_.resize(static_cast<size_t>(std::max(clip.h, 0)));
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const int band = area.y + (y - area.y) / kSkyBand * kSkyBand;
        if (y > clip.y && band != y) {
            rows_[static_cast<size_t>(y - clip.y)] = rows_[static_cast<size_t>(y - clip.y - 1)];
            continue;
        }
        const float centre = static_cast<float>(band) + kSkyBand * 0.5f;
        const float f = std::clamp((bottom - centre) / std::max(bottom - top, 1.0f), 0.0f, 1.0f);
        const bool inside = centre >= top && centre <= bottom;
        const Color over = gr.ColorAt(f);
        const float a = inside ? over.a : 0.0f;
        rows_[static_cast<size_t>(y - clip.y)] = {Lerp(bg.r, over.r, a), Lerp(bg.g, over.g, a),
                                                  Lerp(bg.b, over.b, a), 1};
    }
    painter.FillRows(clip, rows_.data());
    return true;
}

void WorldDrawer::DrawParticles(const ParticleSystem& ps, const Affine2& worldToPixels, Painter& painter) {
    GeometryBatch& g = painter.Geometry();
    const float scale = worldToPixels.MaxScale();
    for (int i = 0; i < ps.ParticleCount(); ++i) {
        const Particle& p = ps.ParticleAt(i);
        if (p.size <= 0) continue;
        // Outside the clips (with its anti-aliased rim): nothing to draw.
        const Vec2 at = p.position - origin_;
        const Vec2 c = worldToPixels.Apply(at);
        const float reach = p.size * 0.5f * scale + 4;
        if (c.x + reach <= drawn_.x || c.x - reach >= drawn_.x + drawn_.w || c.y + reach <= drawn_.y ||
            c.y - reach >= drawn_.y + drawn_.h)
            continue;
        g.FillEllipse(worldToPixels, at, Vec2(p.size * 0.5f), Tinted(p.color, ps.color));
    }
}

}  // namespace zentrak
