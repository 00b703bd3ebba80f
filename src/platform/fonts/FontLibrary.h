#pragma once
// FontLibrary: finds the game's fonts (fontconfig on the desktop, files shipped with the page in
// a browser) and opens them with SDL2_ttf.
//
// SDL2_ttf draws every text with one font and has no fallback, so each language gets one face
// that holds both its own script and Latin (digits, "x", brand names): DejaVu Sans for the Latin,
// Cyrillic and Vietnamese tables, WenQuanYi Micro Hei for Japanese, Korean and Chinese, Loma for
// Thai. The display face (logo, score, big numbers) is Comfortaa Bold; icons come from
// Font Awesome. Opened fonts are kept per (face, pixel size) for the life of the library.

#include <SDL_ttf.h>

#include <future>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zentrak {

enum class FontFace { Body, BodyBold, Display, Icon };

class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens SDL2_ttf and fontconfig and loads fontconfig's configuration and caches (several
    // milliseconds) on a worker thread of low priority, so start-up can do it while the window
    // opens without slowing the first frame (nothing to do in a browser). Wait for the result
    // before the first Get; without it the first Get does the work.
    static std::future<void> WarmUp();
    // The file for a family and style ("Bold", "Regular"); empty when the font is not installed
    // (fontconfig matched another family) or, in a browser, not shipped.
    static std::string FindFontFile(const std::string& family, const std::string& style);
    // Why no font can be found at all (fontconfig missing or unable to load its configuration);
    // empty when fonts can be looked for.
    static const std::string& FinderProblem();
    // The family used for a role in a language (language code of the string tables).
    static std::string FamilyFor(FontFace role, std::string_view language);

    // Sets the language the Body roles follow (the display and icon faces never change).
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return language_; }

    // The open font for a role at a pixel size; nullptr when the face is missing.
    // Owned by the library; valid until it is destroyed.
    TTF_Font* Get(FontFace role, int pixelSize);
    // The file behind a role in the current language (empty when missing).
    std::string FileFor(FontFace role);

private:
    std::string language_ = "en";
    std::map<std::pair<int, int>, TTF_Font*> open_;  // (role, size) -> font, for the current language
    std::map<std::string, std::string> files_;       // "family|style" -> file
    bool toldTtfMissing_ = false;
    bool toldFinderProblem_ = false;
};

}  // namespace zentrak
