#include "platform/draw/TextTextures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/draw/TextOutline.h"
#include "platform/fonts/LineBreaker.h"
#include "platform/fonts/TtfFunctions.h"

namespace zentrak {

TextTextures::TextTextures(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity, size_t budget)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity), budget_(budget) {
    entries_.reserve(capacity + 1);
}

TextTextures::~TextTextures() {
    Clear();
}

uint64_t TextTextures::Hash(FontFace role, int size, int wrap, uint32_t rgba, int outline,
                            std::string_view text) {
    // FNV-1a over the text, then the numbers mixed in.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    h ^= (static_cast<uint64_t>(role) << 56) ^ (static_cast<uint64_t>(size) << 32) ^
         static_cast<uint64_t>(wrap);
    h = (h ^ rgba) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(outline)) * 1099511628211ull;
    return h * 1099511628211ull;
}

const TextTexture& TextTextures::Get(FontFace role, int pixelSize, std::string_view utf8, int wrapWidth,
                                     uint32_t rgba, int maxHeight, int outline) {
    if (utf8.empty()) return empty_;
    const uint64_t key = Hash(role, pixelSize, wrapWidth ^ (maxHeight << 16), rgba, outline, utf8);
    auto [begin, end] = entries_.equal_range(key);
    for (auto it = begin; it != end; ++it) {
        Entry& e = it->second;
        if (e.role == role && e.size == pixelSize && e.wrap == wrapWidth && e.maxHeight == maxHeight &&
            e.rgba == rgba && e.outline == outline && e.text == utf8) {
            e.lastUsed = ++clock_;
            return e.tex;
        }
    }

    if (entries_.size() >= capacity_ || bytes_ > budget_) EvictOldest();
    Entry entry{role, pixelSize, wrapWidth, maxHeight, rgba, outline, std::string(utf8), {}, ++clock_};
    ++rendered_;
    TTF_Font* font = fonts_.Get(role, pixelSize);
    if (font && role == FontFace::Display && !Covers(font, entry.text)) {
        // The rounded display face holds Latin and Cyrillic only: other scripts take the bold
        // body face of the language, which has them.
        font = fonts_.Get(FontFace::BodyBold, pixelSize);
    }
    if (font && !toldMissing_) {
        if (const uint32_t missing = FirstMissing(font, entry.text)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
            Log::Write(std::string("Font lacks characters of a text, such as ") + code);
            toldMissing_ = true;
        }
    }
    if (font) {
        // An outline is grown from the text's coverage: the text is rendered opaque for it.
        const uint32_t ink = outline > 0 ? 0xFFu : rgba;
        const SDL_Color white{static_cast<Uint8>(ink >> 24), static_cast<Uint8>(ink >> 16),
                              static_cast<Uint8>(ink >> 8), static_cast<Uint8>(ink)};
        SDL_Surface* surface = nullptr;
        if (wrapWidth > 0) {
            // Lines break by the Unicode rules (LineBreaker); the renderer then only starts a
            // new line at each newline and centres them.
            const int lines =
                maxHeight > 0 ? std::max(1, maxHeight / std::max(1, Ttf().FontLineSkip(font))) : 0;
            const std::string shown =
                LineBreaker::Wrap(font, entry.text, wrapWidth, fonts_.Language(), lines);
            Ttf().SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            surface = Ttf().RenderUTF8_Blended_Wrapped(font, shown.c_str(), white, 0);
        } else {
            surface = Ttf().RenderUTF8_Blended(font, entry.text.c_str(), white);
        }
        if (surface && outline > 0) {
            SDL_Surface* grown = TextOutline::Make(surface, outline, rgba >> 8, static_cast<uint8_t>(rgba));
            SDL_FreeSurface(surface);
            surface = grown;
        }
        if (surface) {
            entry.tex.width = surface->w;
            entry.tex.height = surface->h;
            if (keepPixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
                // The painter blends it itself; a texture is made only if it is ever scaled.
                entry.tex.pixels = surface;
                entry.tex.ink = SoftRasterizer::FindInk(surface);
            } else {
                entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (entry.tex.texture) SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
            bytes_ += BytesOf(entry.tex);
        }
    }
    return entries_.emplace(key, std::move(entry))->second.tex;
}

SDL_Texture* TextTextures::TextureOf(const TextTexture& t) {
    if (t.texture || !t.pixels) return t.texture;
    // The entry is the cache's own: it gains its texture in place.
    auto& entry = const_cast<TextTexture&>(t);
    bytes_ -= BytesOf(entry);
    entry.texture = SDL_CreateTextureFromSurface(renderer_, entry.pixels);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    bytes_ += BytesOf(entry);
    return entry.texture;
}

void TextTextures::Free(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t.texture = nullptr;
    t.pixels = nullptr;
    t.ink = {};
}

size_t TextTextures::BytesOf(const TextTexture& t) {
    const size_t one = static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    return (t.texture ? one : 0) + (t.pixels ? one : 0) + t.ink.size() * sizeof(SoftRasterizer::InkRow);
}

uint32_t TextTextures::FirstMissing(TTF_Font* font, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = utf8::Next(text, i);
        if (cp >= 0x20 && !Ttf().GlyphIsProvided32(font, cp)) return cp;
    }
    return 0;
}

void TextTextures::EvictOldest() {
    // Rare (the cache is sized for every text of a screen set): drop the older half, but none
    // the last frame or this one used (they would be rendered again at once, every frame).
    std::vector<uint64_t> ages;
    ages.reserve(entries_.size());
    for (auto& [k, e] : entries_) ages.push_back(e.lastUsed);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    const uint64_t cut = std::min(ages[ages.size() / 2], keepFrom_ - 1);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed <= cut) {
            bytes_ -= BytesOf(it->second.tex);
            Free(it->second.tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextures::Clear() {
    for (auto& [k, e] : entries_) Free(e.tex);
    entries_.clear();
    bytes_ = 0;
    toldMissing_ = false;
}

}  // namespace zentrak
