/*
 * Walks the UI's draw list in order and turns each visible image or label into calls on the
 * painter. Draw sets the clip when it changes, then hands the item to DrawImage or DrawLabel. Both
 * take the graphic's world rectangle, shrink or grow it with the press scale of its control and
 * multiply its alpha by the item's factor. They work in canvas units: geometry gets the
 * canvas-to-pixels matrix along, while boxes and texts go through the painter. OpaqueCover reads
 * the same list without drawing, and its tests must stay in step with the way DrawImage draws.
 */
#include "platform/draw/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

namespace {

// The canvas rectangle of a graphic with the press scale of its control applied.
UiRect Pressed(const UiDrawItem& item, UiRect r) {
    // Scaling goes about the control's centre, not the graphic's own, so the parts of a button
    // keep their places relative to each other. With the centre at x = 100 and s = 0.9, a graphic
    // at x = 60, 80 wide, lands at 64, 72 wide.
    const float s = item.PressScale();
    if (s == 1.0f || !item.control || !item.control->Rect()) return r;
    const Vec2 c = item.control->Rect()->WorldRect().Center();
    return {c.x + (r.x - c.x) * s, c.y + (r.y - c.y) * s, r.w * s, r.h * s};
}

// Where the text's pivot sits in its rectangle, and the pivot itself, for an alignment.
Vec2 AlignFraction(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
            return {0, 0};
        case TextAlign::Top:
            return {0.5f, 0};
        case TextAlign::TopRight:
            return {1, 0};
        case TextAlign::Left:
            return {0, 0.5f};
        case TextAlign::Center:
            return {0.5f, 0.5f};
        case TextAlign::Right:
            return {1, 0.5f};
        case TextAlign::BottomLeft:
            return {0, 1};
        case TextAlign::Bottom:
            return {0.5f, 1};
        case TextAlign::BottomRight:
            return {1, 1};
    }
    return {0.5f, 0.5f};
}

Color Faded(Color c, float factor) {
    c.a *= factor;
    return c;
}

}  // namespace

void UiDrawer::SetClip(const UiDrawItem& item, Painter& painter) {
    // What is queued so far belongs to the old clip, so it has to be drawn before the renderer's
    // clip changes.
    painter.Flush();
    if (!item.clip) {
        SDL_RenderSetClipRect(painter.Renderer(), nullptr);
        return;
    }
    const UiRect c = item.ClipRect();
    const Affine2 m = painter.Viewport().CanvasToPixels();
    const Vec2 a = m.Apply({c.x, c.y}), b = m.Apply({c.x + c.w, c.y + c.h});
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
               static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
    SDL_RenderSetClipRect(painter.Renderer(), &r);
}

void UiDrawer::Draw(UiSystem& ui, Painter& painter) {
    const RectTransform* clip = nullptr;
    // Needed because a first item without a clip equals the initial nullptr: without this flag, a
    // clip left on the renderer from earlier drawing would stay in force.
    bool first = true;
    for (const UiDrawItem& item : ui.DrawList()) {
        if (!item.Visible()) continue;
        if (first || item.clip != clip) {
            SetClip(item, painter);
            clip = item.clip;
            first = false;
        }
        const Graphic& g = *item.graphic;
        // Exact types are compared, so a class derived from Label or Image is drawn by neither
        // branch.
        if (typeid(g) == typeid(Label)) {
            DrawLabel(item, static_cast<const Label&>(g), painter);
        } else if (typeid(g) == typeid(Image)) {
            DrawImage(item, static_cast<const Image&>(g), painter);
        }
    }
    painter.Flush();
    SDL_RenderSetClipRect(painter.Renderer(), nullptr);
}

// Finds the largest canvas rectangle, by area, that a single image covers opaquely; the result has
// zero size when there is none. Images are not joined, so two halves side by side count
// separately.
UiRect UiDrawer::OpaqueCover(UiSystem& ui) {
    UiRect best{0, 0, 0, 0};
    for (const UiDrawItem& item : ui.DrawList()) {
        if (!item.Visible() || typeid(*item.graphic) != typeid(Image)) continue;
        const auto& image = static_cast<const Image&>(*item.graphic);
        const RectTransform* rt = image.Rect();
        if (!rt || image.color.a < 1 || item.AlphaFactor() < 1 || item.PressScale() != 1) continue;
        if (image.shape != ImageShape::Rect && image.shape != ImageShape::RoundedRect) continue;
        const Vec2 scale = rt->WorldScale();
        if (std::fabs(scale.x - 1) >= 1e-4f || std::fabs(scale.y - 1) >= 1e-4f)
            continue;  // drawn as geometry
        // The rounded corners are left out, and a pixel more for the anti-aliased edge.
        UiRect r = rt->WorldRect();
        // A 200 x 100 image with corner radius 12 is inset by 13 on each side, leaving 174 x 74.
        const float inset = (image.shape == ImageShape::RoundedRect ? image.cornerRadius : 0.0f) + 1;
        r = {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
        if (item.clip) r = r.Intersect(item.ClipRect());
        // The signs are tested first because a small image with a large inset gives two negative
        // sizes, whose product is positive.
        if (r.w > 0 && r.h > 0 && r.w * r.h > best.w * best.h) best = r;
    }
    return best;
}

void UiDrawer::DrawImage(const UiDrawItem& item, const Image& image, Painter& painter) {
    const RectTransform* rt = image.Rect();
    if (!rt) return;
    const UiRect r = Pressed(item, rt->WorldRect());
    if (r.w <= 0 || r.h <= 0) return;
    const Color color = Faded(image.color, item.AlphaFactor());
    // Less than one step of an 8-bit alpha channel (1/255 is about 0.0039), so nothing would show.
    if (color.a <= 0.003f) return;
    GeometryBatch& g = painter.Geometry();
    const Affine2 m = painter.Viewport().CanvasToPixels();
    const float px = painter.Viewport().Scale();
    const Vec2 center = r.Center(), size(r.w, r.h);
    // How much larger or smaller than its own size the image appears; the smaller axis wins so
    // that icons and corners stay in proportion. The lower bound avoids dividing by zero.
    const float scale = std::min(r.w / std::max(rt->Size().x, 1e-3f), r.h / std::max(rt->Size().y, 1e-3f));

    if (image.shape == ImageShape::Icon && image.iconCodePoint == Icons::CIRCLE) {
        // The plain disc glyph is the game's coin: drawn as one, a gold disc with a lighter
        // ring and a small shine, like the coins on the track.
        const float base = image.iconSize > 0 ? image.iconSize : 0.7f * std::min(rt->Size().x, rt->Size().y);
        const float radius = base * scale * 0.42f;
        const Color ring{Lerp(color.r, 1.0f, 0.45f), Lerp(color.g, 1.0f, 0.45f), Lerp(color.b, 1.0f, 0.45f),
                         color.a};
        g.FillEllipse(m, center, Vec2(radius), color);
        g.StrokeEllipse(m, center, Vec2(radius * 0.7f), radius * 0.16f, ring);
        // The shine's centre lies about 0.51 of the radius up and left of the middle; with its own
        // 0.2 it stays inside the disc.
        g.FillEllipse(m, center + Vec2(-0.36f, -0.36f) * radius, Vec2(radius * 0.2f),
                      Color{1, 1, 1, 0.9f * color.a});
        return;
    }
    if (image.shape == ImageShape::Icon) {
        if (image.iconCodePoint == 0) return;
        glyph_.clear();
        utf8::Append(glyph_, image.iconCodePoint);
        TextStyle style;
        style.role = FontFace::Icon;
        style.color = color;
        const float base = image.iconSize > 0 ? image.iconSize : 0.7f * std::min(rt->Size().x, rt->Size().y);
        style.size = base;
        // The style keeps the unscaled size and the scale is passed apart, so a press or tween
        // does not change the font size asked for.
        painter.Text(glyph_, center, style, Vec2(scale));
        auto* toggle = item.control && typeid(*item.control) == typeid(Toggle)
                           ? static_cast<const Toggle*>(item.control)
                           : nullptr;
        if (toggle && !toggle->IsOn()) {
            // Struck through: a slash across the glyph.
            const float h = base * scale * 0.5f;
            const Vec2 a = center + Vec2(-h, -h), b = center + Vec2(h, h);
            g.FillCapsule(m, a, b, base * scale * 0.11f, color);
        }
        return;
    }

    const float radius = image.shape == ImageShape::Circle        ? std::min(r.w, r.h) * 0.5f
                         : image.shape == ImageShape::RoundedRect ? image.cornerRadius * scale
                                                                  : 0.0f;
    const float drop = image.shadow * scale;
    // A soft shadow: the same shape in a deep navy, blurred by a wide feather and dropped down.
    const Color shade{0.05f, 0.04f, 0.16f, 0.28f};
    const float shadowFeather = drop * 2.5f * px;
    // The shadow fades with its shape: at alpha 0.5 its own 0.28 becomes 0.14.
    const Color shadeNow{shade.r, shade.g, shade.b, shade.a * color.a};
    // Only the transform's scale is tested here; a pressed control whose transform is unscaled
    // still takes the box path, with its already shrunken rectangle.
    const Vec2 rt1 = rt->WorldScale();
    if (std::fabs(rt1.x - 1) < 1e-4f && std::fabs(rt1.y - 1) < 1e-4f) {
        // At rest the shape comes from the texture cache (fast on every renderer).
        if (drop > 0) {
            // The shadow's part under the shape's opaque inside is never seen.
            const SDL_Rect covered = painter.BoxInside({r.x, r.y}, size, radius, color);
            painter.Box({r.x, r.y + drop}, size, radius, shadeNow, shadowFeather, 1.0f, &covered);
        }
        painter.Box({r.x, r.y}, size, radius, color);
        return;
    }
    // Growing or shrinking (a scale tween): shapes drawn as geometry, no texture per size.
    if (image.shape == ImageShape::Circle) {
        if (drop > 0) g.FillEllipse(m, center + Vec2(0, drop), Vec2(radius), shadeNow, shadowFeather);
        g.FillEllipse(m, center, Vec2(radius), color);
    } else {
        if (drop > 0) g.FillRoundedRect(m, center + Vec2(0, drop), size, radius, shadeNow, shadowFeather);
        // An opaque shape with square corners gets no feather; round corners or translucency get
        // one of 1.
        g.FillRoundedRect(m, center, size, radius, color, radius > 0 || color.a < 1 ? 1.0f : 0.0f);
    }
}

FontFace UiDrawer::FaceOf(const Label& label, bool onControl) {
    if (label.fontRole == FontRole::Display) return FontFace::Display;
    return onControl ? FontFace::BodyBold : FontFace::Body;
}

void UiDrawer::DrawLabel(const UiDrawItem& item, const Label& label, Painter& painter) {
    if (label.text.empty()) return;
    const RectTransform* rt = label.Rect();
    if (!rt) return;
    const UiRect r = Pressed(item, rt->WorldRect());
    const Vec2 unscaled = rt->Size();
    const float scale = unscaled.x > 0 ? r.w / unscaled.x : 1.0f;
    if (scale <= 0.001f) return;

    TextStyle style;
    style.role = FaceOf(label, item.control != nullptr);
    style.size = label.fontSize;
    style.color = Faded(label.color, item.AlphaFactor());
    style.shadow = label.shadow;
    style.outline = label.outline;
    // Wrapping uses the unscaled size, so line breaks stay put while the label is pressed or
    // scaled.
    style.wrapWidth = label.wrap ? unscaled.x : 0;
    style.maxHeight = label.wrap ? unscaled.y : 0;
    const Vec2 f = AlignFraction(label.alignment);
    style.pivot = f;
    // Right alignment gives f = (1, 0.5): in a rectangle at (10, 20) of 100 x 40 the anchor is
    // (110, 40), and the same fraction of the text sits on it.
    const Vec2 anchor(r.x + r.w * f.x, r.y + r.h * f.y);

    if (label.wrap) {
        painter.Text(label.text, anchor, style, Vec2(scale));
        return;
    }
    if (label.letterSpacing <= 0) {
        // A line longer than its rectangle (a long translation) is set smaller until it fits.
        const float width = painter.Measure(label.text, style).x;
        // A text 300 wide at size 30 in a rectangle of 200 is set at size 20; rounding down keeps
        // the estimate on the narrow side.
        if (width > unscaled.x && width > 0) style.size = std::floor(style.size * unscaled.x / width);
        painter.Text(label.text, anchor, style, Vec2(scale));
        return;
    }
    // Spaced letters: each character on its own, laid out left to right.
    const std::string& t = label.text;
    float total = 0;
    for (size_t i = 0; i < t.size();) {
        size_t start = i;
        utf8::Next(t, i);
        total += painter.Measure(std::string_view(t).substr(start, i - start), style).x;
    }
    const size_t letters = utf8::Count(t);
    // Spacing goes between letters only: five letters 2 apart add 8, not 10.
    total += label.letterSpacing * static_cast<float>(letters > 0 ? letters - 1 : 0);
    float x = anchor.x - total * f.x * scale;
    TextStyle one = style;
    // Each letter is placed by its left edge, as the horizontal alignment is already in x; the
    // vertical one still applies.
    one.pivot = {0, f.y};
    for (size_t i = 0; i < t.size();) {
        size_t start = i;
        utf8::Next(t, i);
        std::string_view ch = std::string_view(t).substr(start, i - start);
        painter.Text(ch, {x, anchor.y}, one, Vec2(scale));
        // Measured widths are unscaled, so the step is scaled as a whole: width 10 plus spacing 2
        // at scale 0.9 moves x by 10.8.
        x += (painter.Measure(ch, one).x + label.letterSpacing) * scale;
    }
}

}  // namespace zentrak
