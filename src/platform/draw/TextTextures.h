#pragma once
// TextTextures: rendered texts kept as textures, so a label that does not change costs one copy
// per frame and no font work. Texts are rendered in their colour (a tinted copy is several times
// slower with the software renderer). Entries are found by a hash of (face, size, wrap width,
// colour, text) without building a key, so a hit allocates nothing; the least recently used
// entries go when the cache grows past its bounds (a count and bytes of pixels), but never one
// used in this frame or the last: a screen whose texts take more than the bound (big letters with
// shadows and rims on a phone's 3x screen) keeps them instead of rendering them all every frame.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/SoftRasterizer.h"
#include "platform/fonts/FontLibrary.h"

namespace zentrak {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache; transient, do not store
    int width = 0;                   // pixels
    int height = 0;
    // With KeepPixels: the text's pixels in memory (ARGB8888), and a texture only once one is
    // asked for (TextureOf). Without: nullptr.
    SDL_Surface* pixels = nullptr;
    std::vector<SoftRasterizer::InkRow> ink;  // with pixels: the inked columns of each row
};

class TextTextures {
public:
    // The cache keeps at most `capacity` texts and `budget` bytes of pixels, whichever comes first.
    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity = 400,
                 size_t budget = kDefaultBudget);
    static constexpr size_t kDefaultBudget = 4u << 20;
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The texture of a text; wrapWidth > 0 wraps lines to that many pixels (centred lines, broken
    // by the Unicode rules for the fonts' language: LineBreaker), and
    // maxHeight > 0 keeps only the lines that fit in that many pixels (a label shows what fits
    // in its rectangle; the rest is never rendered). rgba: the colour, 8 bits a channel, red in
    // the top byte. outline > 0: instead of the text, its outline that many pixels wide (see
    // TextOutline) in the colour rgba, `outline` pixels larger on every side. An empty text or a
    // missing font gives an entry without texture.
    const TextTexture& Get(FontFace role, int pixelSize, std::string_view utf8, int wrapWidth = 0,
                           uint32_t rgba = 0xFFFFFFFFu, int maxHeight = 0, int outline = 0);
    // Drops every entry (the language changed).
    void Clear();
    // A new frame begins: what the last frame used stays cached however big. Until the first
    // call every entry may go.
    void NewFrame() {
        keepFrom_ = frameFrom_;
        frameFrom_ = clock_ + 1;
    }
    // Whether texts made from now on are kept as pixels in memory instead of textures, for a
    // painter that blends them into a memory surface itself.
    void KeepPixels(bool keep) { keepPixels_ = keep; }
    // The texture of an entry got from this cache, made from its pixels when it has none yet
    // (nullptr: none can be made).
    SDL_Texture* TextureOf(const TextTexture& t);
    size_t Size() const { return entries_.size(); }
    // Bytes of pixels the cached textures (and kept pixels) hold.
    size_t Bytes() const { return bytes_; }
    // Texts rendered so far (the misses).
    size_t Rendered() const { return rendered_; }

    // Whether the font has a glyph for every character of the text.
    static bool Covers(TTF_Font* font, std::string_view text) { return FirstMissing(font, text) == 0; }
    // The first character of the text the font has no glyph for; 0 when it has them all.
    static uint32_t FirstMissing(TTF_Font* font, std::string_view text);

private:
    struct Entry {
        FontFace role;
        int size;
        int wrap;
        int maxHeight;
        uint32_t rgba;
        int outline;
        std::string text;
        TextTexture tex;
        uint64_t lastUsed;
    };
    static uint64_t Hash(FontFace role, int size, int wrap, uint32_t rgba, int outline,
                         std::string_view text);
    void EvictOldest();
    static void Free(TextTexture& t);
    static size_t BytesOf(const TextTexture& t);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    size_t capacity_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    uint64_t frameFrom_ = 1;          // the first use of this frame
    uint64_t keepFrom_ = UINT64_MAX;  // entries used from then on (the last frame) are kept
    size_t rendered_ = 0;
    bool toldMissing_ = false;
    bool keepPixels_ = false;  // a text drawn with boxes for lacking glyphs is logged once a language
    std::unordered_multimap<uint64_t, Entry> entries_;
    TextTexture empty_;
};

}  // namespace zentrak
