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
// An opaque shape drawn at full alpha (a card, a row, a button) copies only its rim from the
// texture: its inside, the largest rectangle whose pixels are all opaque, is filled without
// blending, which is many times quicker on the software renderer and gives the same pixels.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"

namespace zentrak {

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer, size_t capacity = 160);
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // Draws a rounded rectangle (radius = half the smaller side: a disc or pill) whose box is
    // (x, y, w, h) in pixels, snapped to whole pixels. alpha multiplies the colour's own alpha
    // without a new texture.
    void Draw(SDL_FRect box, float radius, const Color& color, float feather = 1.0f, float alpha = 1.0f);
    size_t Size() const { return entries_.size(); }
    void Clear();

private:
    struct Key {
        int w, h, radius10, feather10;
        uint32_t rgba;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture;
        int pad;  // pixels of feather around the box
        uint64_t lastUsed;
        SDL_Rect inside;  // texture pixels all opaque (empty: none)
    };
    SDL_Texture* Make(const Key& key, int pad, SDL_Rect& inside);
    void DrawSplit(const Entry& e, const Key& key, const SDL_Rect& dst);
    void EvictOldest();

    SDL_Renderer* renderer_;
    size_t capacity_;
    uint64_t clock_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<uint32_t> pixels_;  // scratch for building a texture
};

}  // namespace zentrak
