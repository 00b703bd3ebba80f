#include "platform/draw/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/SoftRasterizer.h"

namespace zentrak {

namespace {

uint32_t Pack(const Color& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// The rectangle `inset` pixels in from every side, when all its pixels are `pixel`; else empty.
SDL_Rect UniformPixels(const std::vector<uint32_t>& pixels, int w, int h, int inset, uint32_t pixel) {
    const SDL_Rect r{inset, inset, w - 2 * inset, h - 2 * inset};
    if (r.w <= 0 || r.h <= 0) return {};
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (pixels[static_cast<size_t>(y) * w + x] != pixel) return {};
    return r;
}

// f(part) for each part of `rect` outside every rectangle of skip[0, count) (null ones skip
// nothing): up to four parts around each, above, below, left and right of it.
template <class F>
void ForEachPartOutside(const SDL_Rect& rect, const SDL_Rect* const* skip, int count, const F& f) {
    while (count > 0 && !skip[0]) ++skip, --count;
    SDL_Rect common;
    if (count == 0) return f(rect);
    if (!SDL_IntersectRect(&rect, skip[0], &common)) return ForEachPartOutside(rect, skip + 1, count - 1, f);
    const int top = common.y - rect.y, bottom = rect.y + rect.h - common.y - common.h;
    const int left = common.x - rect.x, right = rect.x + rect.w - common.x - common.w;
    auto part = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) ForEachPartOutside(SDL_Rect{x, y, w, h}, skip + 1, count - 1, f);
    };
    part(rect.x, rect.y, rect.w, top);
    part(rect.x, rect.y + rect.h - bottom, rect.w, bottom);
    part(rect.x, common.y, left, common.h);
    part(rect.x + rect.w - right, common.y, right, common.h);
}

}  // namespace

size_t ShapeTextures::KeyHash::operator()(const Key& k) const {
    uint64_t h = static_cast<uint64_t>(k.w) * 73856093u ^ static_cast<uint64_t>(k.h) * 19349663u ^
                 static_cast<uint64_t>(k.radius10) * 83492791u ^
                 static_cast<uint64_t>(k.feather10) * 2654435761u;
    return static_cast<size_t>(h ^ (static_cast<uint64_t>(k.rgba) << 17));
}

ShapeTextures::ShapeTextures(SDL_Renderer* renderer, size_t capacity, size_t budget)
    : renderer_(renderer), capacity_(capacity), budget_(budget) {
    entries_.reserve(capacity + 1);
}

ShapeTextures::~ShapeTextures() {
    Clear();
}

void ShapeTextures::Clear() {
    for (auto& [k, e] : entries_) Release(e);
    entries_.clear();
    bytes_ = 0;
}

ShapeTextures::Axis ShapeTextures::AxisFor(int full, float radius, float feather, int pad) {
    // Beyond `edge` pixels from either end the coverage no longer changes along this axis (it is
    // saturated or depends on the other axis only), so the middle is kept once, kTile long.
    const int edge = pad + static_cast<int>(std::ceil(radius + feather)) + 2;
    if (full - 2 * edge <= kTile) return {full, edge, full};
    return {full, edge, 2 * edge + kTile};
}

void ShapeTextures::Release(Entry& e) {
    SDL_DestroyTexture(e.texture);
    SDL_FreeSurface(e.image);
    e.texture = nullptr;
    e.image = nullptr;
}

bool ShapeTextures::Make(const Key& key, Entry& e) {
    const Axis &ax = e.ax, &ay = e.ay;
    const int pad = e.pad;
    SDL_Rect& inside = e.inside;
    const int tw = ax.compact, th = ay.compact;
    pixels_.assign(static_cast<size_t>(tw) * static_cast<size_t>(th), 0u);
    const float r = key.radius10 / 10.0f, feather = std::max(key.feather10 / 10.0f, 0.01f);
    const float hx = key.w * 0.5f, hy = key.h * 0.5f;
    const uint32_t rgb = key.rgba >> 8;
    const float a = static_cast<float>(key.rgba & 0xFF);
    for (int y = 0; y < th; ++y) {
        const float py = std::fabs(ay.ToFull(y) + 0.5f - pad - hy);
        for (int x = 0; x < tw; ++x) {
            const float px = std::fabs(ax.ToFull(x) + 0.5f - pad - hx);
            // Signed distance to the rounded box: negative inside.
            const float qx = px - (hx - r), qy = py - (hy - r);
            const float outside =
                std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            if (feather > 1.5f) cover = cover * cover * (3 - 2 * cover);  // soft shadows ease out
            const auto alpha = static_cast<uint32_t>(a * cover + 0.5f);
            if (alpha) pixels_[static_cast<size_t>(y) * tw + x] = alpha << 24 | rgb;
        }
    }
    // The inset lies within the ends kept whole, so the compact pixels tell for the full shape.
    // A wide feather (a shadow) reaches its full colour half the feather in from the edge.
    const float soft = feather > 1.5f ? feather * 0.5f : 0.0f;
    const int inset = pad + static_cast<int>(std::ceil(r * (1 - 0.70710678f) + soft)) + 1;
    inside = UniformPixels(pixels_, tw, th, inset, static_cast<uint32_t>(a) << 24 | rgb);
    if (!SDL_RectEmpty(&inside)) inside = {inset, inset, ax.full - 2 * inset, ay.full - 2 * inset};
    if (BlendsItself()) {
        e.image = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!e.image) return false;
        for (int y = 0; y < th; ++y)
            std::memcpy(static_cast<uint8_t*>(e.image->pixels) + static_cast<ptrdiff_t>(y) * e.image->pitch,
                        pixels_.data() + static_cast<size_t>(y) * tw, static_cast<size_t>(tw) * 4);
        return true;
    }
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!e.texture) return false;
    SDL_UpdateTexture(e.texture, nullptr, pixels_.data(), tw * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return true;
}

void ShapeTextures::EvictOldest() {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest != entries_.end()) {
        Release(oldest->second);
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

ShapeTextures::Entry* ShapeTextures::Find(SDL_FRect box, float& radius, const Color& color, float feather,
                                          int& x, int& y, Key& key) {
    x = static_cast<int>(std::lround(box.x)), y = static_cast<int>(std::lround(box.y));
    const int w = static_cast<int>(std::lround(box.w)), h = static_cast<int>(std::lround(box.h));
    if (w <= 0 || h <= 0) return nullptr;
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    key = {w, h, static_cast<int>(std::lround(radius * 10)), static_cast<int>(std::lround(feather * 10)),
           Pack(color)};
    auto found = entries_.find(key);
    if (found != entries_.end() &&
        !(BlendsItself() ? found->second.image != nullptr : found->second.texture != nullptr)) {
        // made for the other way of drawing (the renderer's target changed): made again
        bytes_ -= found->second.bytes;
        Release(found->second);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        const int pad = static_cast<int>(std::ceil(feather * 0.5f)) + 1;
        const Axis ax = AxisFor(w + 2 * pad, radius, feather, pad),
                   ay = AxisFor(h + 2 * pad, radius, feather, pad);
        const size_t bytes = static_cast<size_t>(ax.compact) * static_cast<size_t>(ay.compact) * 4;
        while (!entries_.empty() && (entries_.size() >= capacity_ || bytes_ + bytes > budget_)) EvictOldest();
        Entry e{nullptr, nullptr, pad, 0, {}, bytes, ax, ay};
        if (!Make(key, e)) return nullptr;
        found = entries_.emplace(key, e).first;
        bytes_ += bytes;
    }
    found->second.lastUsed = ++clock_;
    return &found->second;
}

SDL_Rect ShapeTextures::OpaqueInside(SDL_FRect box, float radius, const Color& color, float feather) {
    int x, y;
    Key key;
    const Entry* e = Find(box, radius, color, feather, x, y, key);
    if (!e || SDL_RectEmpty(&e->inside) || (key.rgba & 0xFF) != 0xFF) return {};
    return {x - e->pad + e->inside.x, y - e->pad + e->inside.y, e->inside.w, e->inside.h};
}

void ShapeTextures::Draw(SDL_FRect box, float radius, const Color& color, float feather, float alpha,
                         const SDL_Rect* hidden) {
    if (color.a * alpha <= 0.003f) return;
    int x, y;
    Key key;
    Entry* found = Find(box, radius, color, feather, x, y, key);
    if (!found) return;
    Entry& e = *found;
    const auto alphaMod = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    if (e.texture) SDL_SetTextureAlphaMod(e.texture, alphaMod);
    const bool opaque = alphaMod == 0xFF && (key.rgba & 0xFF) == 0xFF;
    const bool fill = opaque && !SDL_RectEmpty(&e.inside);
    const bool blend = !fill && direct_ && SoftRasterizer::Supports(direct_) && !SDL_RectEmpty(&e.inside);
    const SDL_Rect inside{x - e.pad + e.inside.x, y - e.pad + e.inside.y, e.inside.w, e.inside.h};
    const SDL_Rect* around = hidden && !SDL_RectEmpty(hidden) ? hidden : nullptr;
    if (fill) {
        // The opaque inside needs no blending: filled in the colour, which is what its pixels hold.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(key.rgba >> 24),
                               static_cast<Uint8>(key.rgba >> 16), static_cast<Uint8>(key.rgba >> 8), 0xFF);
        SDL_RenderFillRect(renderer_, &inside);
    } else if (blend) {
        // Blended as the one pixel it holds, after what lies below it; where the caller covers
        // it next it is left alone.
        SDL_Rect clip;
        const SDL_Rect* area = SoftRasterizer::CatchUp(renderer_, clip);
        const uint32_t pixel = (key.rgba & 0xFF) << 24 | key.rgba >> 8;
        ForEachPartOutside(inside, &around, 1, [&](const SDL_Rect& part) {
            SoftRasterizer::BlendUniform(direct_, area, part, pixel, alphaMod);
        });
    }
    // The texture's pieces in place, the kept middle repeated along a long side. What lies in the
    // drawn inside, or in the part the caller covers afterwards, is left out: a piece is copied
    // only around those, as unscaled copies of parts of it give the same pixels as the whole.
    const SDL_Rect* skip[2] = {fill || blend ? &inside : nullptr, around};
    SDL_Rect clip;
    const SDL_Rect* area = e.image ? SoftRasterizer::CatchUp(renderer_, clip) : nullptr;
    e.ay.ForEachPiece([&](int sy, int dy, int hy) {
        e.ax.ForEachPiece([&](int sx, int dx, int wx) {
            const SDL_Rect dst{x - e.pad + dx, y - e.pad + dy, wx, hy};
            ForEachPartOutside(dst, skip, 2, [&](const SDL_Rect& part) {
                const SDL_Rect src{sx + part.x - dst.x, sy + part.y - dst.y, part.w, part.h};
                if (e.texture) return static_cast<void>(SDL_RenderCopy(renderer_, e.texture, &src, &part));
                // The image placed so that src lands on part, blended inside part alone.
                SDL_Rect within = part;
                if (area && !SDL_IntersectRect(&part, area, &within)) return;
                SoftRasterizer::Blend(direct_, &within, e.image, part.x - src.x, part.y - src.y, alphaMod);
            });
        });
    });
}

}  // namespace zentrak
