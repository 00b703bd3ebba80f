/*
 * Turns a font role and pixel size into an open SDL_ttf font. Get looks among the open fonts
 * first; on a miss, FileFor maps role and language to a family, style and file, and the font is
 * opened and kept. The library owns these handles, so a body font's pointer is no longer valid
 * once SetLanguage switches to another language.
 */
#include "platform/fonts/FontLibrary.h"

#include <array>

#include "platform/base/Log.h"
#include "platform/fonts/TtfFunctions.h"

namespace zentrak {

namespace {

bool IsCjk(std::string_view language) {
    return language == "ja" || language == "ko" || language == "zh" || language == "zh-rCN";
}

const char* StyleFor(FontFace role) {
    return role == FontFace::BodyBold || role == FontFace::Display ? "Bold" : "Regular";
}

}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) Ttf().CloseFont(font);
}

std::string FontLibrary::FamilyFor(FontFace role, std::string_view language) {
    switch (role) {
        case FontFace::Display:
            return "Comfortaa";
        case FontFace::Icon:
            return "FontAwesome";
        case FontFace::Body:
        case FontFace::BodyBold:
            break;
    }
    if (IsCjk(language)) return "WenQuanYi Micro Hei";
    if (language == "th") return "Loma";
    return "DejaVu Sans";
}

void FontLibrary::SetLanguage(std::string_view language) {
    if (language == language_) return;
    language_ = std::string(language);
    // Body fonts depend on the language: close them so the next Get opens the right face.
    for (auto it = open_.begin(); it != open_.end();) {
        auto role = static_cast<FontFace>(it->first.first);
        if (role == FontFace::Body || role == FontFace::BodyBold) {
            Ttf().CloseFont(it->second);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string FontLibrary::FileFor(FontFace role) {
    std::string family = FamilyFor(role, language_);
    // The key leaves out the language, so entries outlive a language change: "ja" and "ko" share
    // "WenQuanYi Micro Hei|Regular".
    std::string key = family + "|" + StyleFor(role);
    auto found = files_.find(key);
    if (found != files_.end()) return found->second;
    std::string file = FindFontFile(family, StyleFor(role));
    if (file.empty()) {
        if (!toldFinderProblem_ && !FinderProblem().empty()) Log::Write(FinderProblem());
        toldFinderProblem_ = true;
        Log::Write("Font not found: " + family);
    }
    // An empty path is stored too, so a missing font is searched for and logged once per family
    // and style.
    files_.emplace(key, file);
    return file;
}

TTF_Font* FontLibrary::Get(FontFace role, int pixelSize) {
    auto key = std::make_pair(static_cast<int>(role), pixelSize);
    auto found = open_.find(key);
    if (found != open_.end()) return found->second;
    const TtfFunctions& ttf = Ttf();
    // Checked before FileFor, so no file search runs while the TTF functions are unavailable.
    if (!ttf.Ready()) {
        if (!toldTtfMissing_) Log::Write(ttf.error);
        toldTtfMissing_ = true;
        return nullptr;
    }
    TTF_Font* font = nullptr;
    std::string file = FileFor(role);
    if (!file.empty()) {
        font = ttf.OpenFont(file.c_str(), pixelSize);
        if (!font) Log::Write("Font failed to open: " + file);
    }
    // Null never enters open_, so the destructor can close every entry; a failed open is tried
    // again on the next Get.
    if (font) {
        ttf.SetFontHinting(font, TTF_HINTING_LIGHT);
        open_.emplace(key, font);
    }
    return font;
}

}  // namespace zentrak
