/*
 * Draws texts, boxes and flat fills on an SDL renderer, or writes them straight into the target's
 * memory when a direct surface is set. Polygons wait in batch_ until Flush, so each method that
 * paints something else flushes first; a new one must do the same or the layers swap. Canvas
 * lengths pass through the viewport's scale on their way to drawable pixels. Clips set here apply
 * to polygons and texts, which are repeated once per clip.
 */
#include "platform/draw/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/SoftRasterizer.h"

namespace zentrak {

namespace {

// Clamped before the cast, since converting an out-of-range float to Uint8 is undefined; the added
// half rounds to nearest, so 0.5 gives 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The deep navy of text shadows and outlines (0xRRGGBB), and the outline's alpha: about half
// black, enough for 3:1 between white letters and their rim over the near-white line.
constexpr uint32_t kShade = 0x141032u;
constexpr uint32_t kOutlineAlpha = 140;

// The colour with its alpha at full: alpha is applied when drawing, so a fade reuses the texture.
uint32_t PackOpaque(const Color& c) {
    // Red sits in the top byte and alpha in the lowest: (1, 0.5, 0) gives 0xFF8000FF. Text builds
    // its shadow and outline colours in this same layout.
    return static_cast<uint32_t>(Byte(c.r)) << 24 | static_cast<uint32_t>(Byte(c.g)) << 16 |
           static_cast<uint32_t>(Byte(c.b)) << 8 | 0xFFu;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts), shapes_(renderer) {
    // info is filled only when the query succeeds; the short-circuit below keeps it unread on
    // failure, which counts as not software.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() {
    // SDL frees a renderer's textures along with it, so the painter has to be destroyed before its
    // renderer.
    if (strip_) SDL_DestroyTexture(strip_);
}

void Painter::Flush() {
    // Without clips of its own the batch goes out once, under whatever clip the renderer has. An
    // empty batch also ends here, leaving the renderer's clip untouched.
    if (clipCount_ == 0 || batch_.Empty()) {
        batch_.Flush(renderer_, direct_);
        return;
    }
    for (int i = 0; i < clipCount_; ++i) {
        SDL_RenderSetClipRect(renderer_, &clips_[i]);
        batch_.Draw(renderer_, direct_);
    }
    // Emptied after the last pass; clearing within the loop would leave every clip but the first
    // without shapes.
    batch_.Clear();
}

void Painter::SetClips(const SDL_Rect* clips, int count) {
    // Shapes collected so far belong to the old clips, so they are drawn before the list changes.
    Flush();
    // Clips beyond kMaxClips are dropped. With count 0 the array is not read, so it may be null.
    clipCount_ = std::clamp(count, 0, kMaxClips);
    for (int i = 0; i < clipCount_; ++i) clips_[i] = clips[i];
}

void Painter::FillOpaque(const SDL_Rect& pixels, const Color& color) {
    Flush();
    // The stores below write whole Uint32 values, so other pixel sizes go through the renderer.
    // The colour's alpha is ignored on both routes.
    if (direct_ && direct_->format->BytesPerPixel == 4) {
        // Plain stores: SDL's fill streams past the cache, and what is drawn over the fill next
        // then waits on memory for every pixel.
        SDL_Rect area{0, 0, direct_->w, direct_->h}, clipped;
        // Earlier renderer commands may still be queued; they have to land before these direct
        // stores or they would cover them.
        const SDL_Rect* clip = SoftRasterizer::CatchUp(renderer_, clipped);
        if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
        // By now area lies within the surface, the clip and the request, so the loop needs no
        // bounds checks of its own.
        if (!SDL_IntersectRect(&area, &pixels, &area)) return;
        const Uint32 value = SDL_MapRGBA(direct_->format, Byte(color.r), Byte(color.g), Byte(color.b), 255);
        for (int y = area.y; y < area.y + area.h; ++y) {
            // pitch counts bytes and may exceed the width times four, hence the step on a byte
            // pointer before the cast.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) +
                                                  static_cast<ptrdiff_t>(y) * direct_->pitch);
            std::fill(row + area.x, row + area.x + area.w, value);
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderFillRect(renderer_, &pixels);
}

void Painter::FillRows(const SDL_Rect& pixels, const Color* rows) {
    if (pixels.w <= 0 || pixels.h <= 0) return;
    Flush();
    if (software_) {
        // Filling memory is quicker than a stretched copy: one fill per run of equal rows.
        for (int y = 0; y < pixels.h;) {
            // For rows A, A, B this fills two rows at y 0, then one row at y 2.
            int end = y + 1;
            while (end < pixels.h && rows[end] == rows[y]) ++end;
            FillOpaque({pixels.x, pixels.y + y, pixels.w, end - y}, rows[y]);
            y = end;
        }
        return;
    }
    // The strip only grows: after 600 rows, a request for 400 uses its top 400 texels, while 800
    // makes a new one.
    if (pixels.h > stripHeight_) {
        if (strip_) SDL_DestroyTexture(strip_);
        strip_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1, pixels.h);
        // A height of zero after a failure makes the next call try again; this call draws nothing.
        stripHeight_ = strip_ ? pixels.h : 0;
        if (!strip_) return;
        SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(strip_, SDL_ScaleModeNearest);
        stripPixels_.resize(static_cast<size_t>(pixels.h));
    }
    for (int y = 0; y < pixels.h; ++y) {
        const Color& c = rows[y];
        stripPixels_[static_cast<size_t>(y)] = 0xFF000000u | static_cast<uint32_t>(Byte(c.r)) << 16 |
                                               static_cast<uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
    }
    const SDL_Rect strip{0, 0, 1, pixels.h};
    // One texel per row, so the pitch is four bytes.
    SDL_UpdateTexture(strip_, &strip, stripPixels_.data(), static_cast<int>(sizeof(uint32_t)));
    SDL_RenderCopy(renderer_, strip_, &strip, &pixels);
}

void Painter::Box(Vec2 canvasMin, Vec2 canvasSize, float radius, const Color& color, float featherPixels,
                  float alpha, const SDL_Rect* hidden) {
    Flush();
    // Position, size and radius are scaled here; the feather is already in drawable pixels and
    // passes through unchanged.
    const float s = viewport_.Scale();
    const Vec2 p = viewport_.CanvasToPixels().Apply(canvasMin);
    shapes_.Draw({p.x, p.y, canvasSize.x * s, canvasSize.y * s}, radius * s, color, featherPixels, alpha,
                 hidden);
}

SDL_Rect Painter::BoxInside(Vec2 canvasMin, Vec2 canvasSize, float radius, const Color& color) {
    // Must mirror the geometry in Box, or the rectangle reported would not match what Box paints.
    // Nothing is drawn, so no flush is needed.
    const float s = viewport_.Scale();
    const Vec2 p = viewport_.CanvasToPixels().Apply(canvasMin);
    return shapes_.OpaqueInside({p.x, p.y, canvasSize.x * s, canvasSize.y * s}, radius * s, color);
}

int Painter::OutlinePixels(float canvasSize) const {
    // About 3 canvas pixels, a little more on the biggest numbers.
    return std::max(1,
                    static_cast<int>(std::lround(std::max(3.0f, canvasSize * 0.035f) * viewport_.Scale())));
}

int Painter::PixelSize(float canvasSize) const {
    // The floor of 4 turns zero into 4, so callers test for "no wrap" and "no height limit" before
    // converting.
    return std::max(4, static_cast<int>(std::lround(canvasSize * viewport_.Scale())));
}

void Painter::SetLanguage(std::string_view language) {
    if (language == fonts_.Language()) return;
    // The request for a text names no language, so a kept entry could return the same string in
    // the old font.
    texts_.Clear();
    fonts_.SetLanguage(language);
}

void Painter::Clear(const Color& color) {
    Flush();
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void Painter::ClearAround(const SDL_Rect& kept, const Color& color) {
    int w = 0, h = 0;
    if (!software_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return Clear(color);
    // With a 1000 x 600 drawable and kept {100, 50, 800, 500}, the bands are 50 high above and
    // below, and 100 wide and 500 high at the sides.
    const SDL_Rect all{0, 0, w, h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&all, &kept, &inside)) return Clear(color);
    // The bands around it: above and below across the drawable, left and right beside it.
    const SDL_Rect bands[4] = {{0, 0, w, inside.y},
                               {0, inside.y + inside.h, w, h - inside.y - inside.h},
                               {0, inside.y, inside.x, inside.h},
                               {inside.x + inside.w, inside.y, w - inside.x - inside.w, inside.h}};
    // A clear takes no clip; neither do the bands.
    SDL_Rect before;
    const SDL_Rect* clip = SoftRasterizer::ClipOf(renderer_, before);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) FillOpaque(band, color);
    SDL_RenderSetClipRect(renderer_, clip);
}

Vec2 Painter::Measure(std::string_view utf8, const TextStyle& style) {
    if (textsHeld_) return {0, 0};
    const int wrap = style.wrapWidth > 0 ? PixelSize(style.wrapWidth) : 0;
    const int maxHeight = wrap && style.maxHeight > 0 ? PixelSize(style.maxHeight) : 0;
    // Measuring obtains the rendered text with the same arguments as Text, so both work from the
    // same pixel size and wrapping.
    const TextTexture& t =
        texts_.Get(style.role, PixelSize(style.size), utf8, wrap, PackOpaque(style.color), maxHeight);
    return Vec2(t.width, t.height) / viewport_.Scale();
}

void Painter::Text(std::string_view utf8, Vec2 canvasPos, const TextStyle& style, Vec2 scale, float degrees) {
    if (textsHeld_ || style.color.a <= 0.003f || utf8.empty() || scale.x == 0 || scale.y == 0) return;
    const int wrap = style.wrapWidth > 0 ? PixelSize(style.wrapWidth) : 0;
    const int pixelSize = PixelSize(style.size);
    const int maxHeight = wrap && style.maxHeight > 0 ? PixelSize(style.maxHeight) : 0;
    // t is used again at the very end, after up to three more Get calls, so the cache must keep
    // this reference valid across them.
    const TextTexture& t = texts_.Get(style.role, pixelSize, utf8, wrap, PackOpaque(style.color), maxHeight);
    if (!t.texture && !t.pixels) return;
    Flush();

    const float s = viewport_.Scale();
    const Vec2 anchor = viewport_.CanvasToPixels().Apply(canvasPos);
    // Negative scales mirror through flip, so the size stays positive. A 200 x 40 text with a
    // centred pivot at (500, 300) lands at {400, 280, 200, 40}.
    const Vec2 size = Vec2(t.width, t.height) * glm::abs(scale);
    const SDL_FPoint center{style.pivot.x * size.x, style.pivot.y * size.y};
    const SDL_FRect dst{anchor.x - center.x, anchor.y - center.y, size.x, size.y};
    const bool plain = scale == Vec2(1, 1) && degrees == 0;
    const auto flip = static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    // Unscaled, unrotated texts go to whole pixels: sharp, and the software renderer's fast blit.
    auto copyOnce = [&](const TextTexture& tex, Uint8 alpha, SDL_FRect r, SDL_FPoint pivot) {
        if (plain) {
            const SDL_Rect whole{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                                 static_cast<int>(r.w), static_cast<int>(r.h)};
            if (direct_ && tex.pixels && SoftRasterizer::Supports(direct_)) {
                // Straight into memory, after what the renderer was asked before.
                SDL_Rect clip;
                // The ink table is passed on only when it has one entry per image row.
                const bool inked = tex.ink.size() == static_cast<size_t>(tex.pixels->h);
                SoftRasterizer::Blend(direct_, SoftRasterizer::CatchUp(renderer_, clip), tex.pixels, whole.x,
                                      whole.y, alpha, inked ? tex.ink.data() : nullptr);
                return;
            }
            SDL_Texture* texture = texts_.TextureOf(tex);
            if (!texture) return;
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_RenderCopy(renderer_, texture, nullptr, &whole);
        } else {
            SDL_Texture* texture = texts_.TextureOf(tex);
            if (!texture) return;
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_RenderCopyExF(renderer_, texture, nullptr, &r, degrees, &pivot, flip);
        }
    };
    auto copy = [&](const TextTexture& tex, Uint8 alpha, SDL_FRect r, SDL_FPoint pivot) {
        // Clips are set here as well, because Flush leaves them alone when the batch was empty.
        if (clipCount_ == 0) return copyOnce(tex, alpha, r, pivot);
        for (int i = 0; i < clipCount_; ++i) {
            SDL_RenderSetClipRect(renderer_, &clips_[i]);
            copyOnce(tex, alpha, r, pivot);
        }
    };

    if (style.shadow) {
        // Two offset copies in a deep navy, a wide faint one and a close darker one: a soft shadow.
        const float offsets[2] = {0.06f, 0.035f};
        const Uint8 alphas[2] = {56, 77};
        for (int i = 0; i < 2; ++i) {
            const uint32_t shade = kShade << 8 | alphas[i];
            const TextTexture& sh = texts_.Get(style.role, pixelSize, utf8, wrap, shade, maxHeight);
            if (!sh.texture && !sh.pixels) continue;
            SDL_FRect r = dst;
            // At size 50 the faint copy sits 3 canvas pixels lower and the darker one 1.75.
            r.y += style.size * offsets[i] * s;
            copy(sh, Byte(style.color.a), r, center);
        }
    }
    if (style.outline) {
        // The outline texture is `grow` pixels larger on every side than the text's.
        const int grow = OutlinePixels(style.size);
        const TextTexture& o =
            texts_.Get(style.role, pixelSize, utf8, wrap, kShade << 8 | kOutlineAlpha, maxHeight, grow);
        if (o.texture || o.pixels) {
            const Vec2 g = static_cast<float>(grow) * glm::abs(scale);
            // The corner moves out by g and the pivot moves in by g, so the outline turns about
            // the same screen point as the text.
            copy(o, Byte(style.color.a), {dst.x - g.x, dst.y - g.y, dst.w + 2 * g.x, dst.h + 2 * g.y},
                 {center.x + g.x, center.y + g.y});
        }
    }
    copy(t, Byte(style.color.a), dst, center);
}

}  // namespace zentrak
