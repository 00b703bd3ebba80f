#pragma once
// ShapeTextures: UI shapes (rounded rectangles, discs, their soft shadows) rendered once into
// textures at their exact pixel size and colour, then copied each frame.
//
// Why: SDL's software renderer fills triangles pixel by pixel with colour interpolation, while
// an unscaled, untinted texture copy takes its fast blit path — about ten times quicker for a
// card. A GPU renderer gains too (one quad instead of a ring of feathered triangles). The
// coverage is computed from the exact distance to the shape, so edges are anti-aliased over
// `feather` pixels (one pixel for a crisp edge, many for a shadow). The least recently used
// entries go when the cache is full.
//
// A long side is kept short: its middle, where nothing changes along it, is stored once
// (kTile pixels) and repeated when drawing, so a card costs a few hundred kilobytes, not
// megabytes. An opaque shape drawn at full alpha (a card, a row, a button) copies only its rim
// from the texture: its inside is filled without blending, which is many times quicker on the
// software renderer and gives the same pixels. Drawing into memory, a translucent shape's inside
// (one colour throughout) is blended as that one colour, not copied pixel by pixel from its
// texture: a scrim over the whole screen is such a shape.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"

namespace zentrak {

class ShapeTextures {
public:
    // The cache keeps at most `capacity` textures and `budget` bytes of pixels, whichever comes
    // first: enough for every shape of the busiest screen, and no more.
    explicit ShapeTextures(SDL_Renderer* renderer, size_t capacity = 160, size_t budget = kDefaultBudget);
    static constexpr size_t kDefaultBudget = 16u << 20;
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // Draws a rounded rectangle (radius = half the smaller side: a disc or pill) whose box is
    // (x, y, w, h) in pixels, snapped to whole pixels. alpha multiplies the colour's own alpha
    // without a new texture.
    // Pixels inside `hidden` (drawable pixels) are left alone: the caller covers them next.
    void Draw(SDL_FRect box, float radius, const Color& color, float feather = 1.0f, float alpha = 1.0f,
              const SDL_Rect* hidden = nullptr);
    // The pixels that Draw with these arguments at full alpha paints opaque, as a rectangle (it
    // makes the shape's texture when missing); empty when the shape has no opaque inside.
    SDL_Rect OpaqueInside(SDL_FRect box, float radius, const Color& color, float feather = 1.0f);
    size_t Size() const { return entries_.size(); }
    // Bytes of pixels the cached textures hold.
    size_t Bytes() const { return bytes_; }
    void Clear();
    // The renderer's target when it is a memory surface (see Painter::SetDirectSurface);
    // nullptr: everything is copied through the renderer.
    void SetDirectSurface(SDL_Surface* surface) { direct_ = surface; }

private:
    struct Key {
        int w, h, radius10, feather10;
        uint32_t rgba;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static constexpr int kTile = 128;
    // One side of a shape's texture: `full` pixels drawn from `compact` stored, the `edge`
    // pixels at both ends as they are and the middle repeated.
    struct Axis {
        int full, edge, compact;
        int ToFull(int stored) const { return stored < compact - edge ? stored : stored + full - compact; }
        // f(stored start, drawn start, length) for each piece along this side.
        template <class F>
        void ForEachPiece(F f) const {
            if (compact == full) return f(0, 0, full);
            f(0, 0, edge);
            const int tile = compact - 2 * edge;
            for (int d = edge; d < full - edge; d += tile) f(edge, d, std::min(tile, full - edge - d));
            f(compact - edge, full - edge, edge);
        }
    };
    struct Entry {
        SDL_Texture* texture;  // drawn through the renderer; or
        SDL_Surface* image;    // blended by the game (see BlendsItself)
        int pad;               // pixels of feather around the box
        uint64_t lastUsed;
        SDL_Rect inside;  // drawn pixels all of the shape's colour, from the box's top-left with the pad
                          // (empty: none)
        size_t bytes;
        Axis ax, ay;
    };
    static Axis AxisFor(int full, float radius, float feather, int pad);
    // Makes the entry's pixels (a texture, or an image when the game blends them itself); false
    // when it cannot.
    bool Make(const Key& key, Entry& e);
    static void Release(Entry& e);
    // Drawing into memory of the layout SDL blends these textures into through its generic
    // per-pixel path (RGBA32, the screenshots'), the game blends them itself: the very same
    // pixels, for less work. Into a window's own layout SDL's vector blitter is quicker.
    bool BlendsItself() const { return direct_ && direct_->format->format == SDL_PIXELFORMAT_RGBA32; }
    void EvictOldest();
    // The cached entry of a shape, made when missing; its drawn top-left in x, y (nullptr: none).
    Entry* Find(SDL_FRect box, float& radius, const Color& color, float feather, int& x, int& y, Key& key);

    SDL_Renderer* renderer_;
    SDL_Surface* direct_ = nullptr;
    size_t capacity_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<uint32_t> pixels_;  // scratch for building a texture
};

}  // namespace zentrak
