// Where a browser finds the game's fonts: files served beside the page. The page fetches the
// Latin, display and icon faces while the game starts, without waiting for them; the large faces
// for other scripts are fetched when a language first needs one (see the web build's font lists
// in CMake).
#include <emscripten.h>

#include <array>
#include <memory>

#include "platform/fonts/FontLibrary.h"
#include "platform/web/WebPage.h"

namespace zentrak {
namespace {

struct BundledFont {
    std::string_view family;
    std::string_view style;
    std::string_view file;
};

constexpr std::array<BundledFont, 10> kFonts{{
    {"DejaVu Sans", "Regular", "DejaVuSans.ttf"},
    {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"},
    {"Comfortaa", "Bold", "Comfortaa-Bold.ttf"},
    {"Comfortaa", "Regular", "Comfortaa-Bold.ttf"},
    {"FontAwesome", "Regular", "fontawesome-webfont.ttf"},
    {"FontAwesome", "Bold", "fontawesome-webfont.ttf"},
    {"WenQuanYi Micro Hei", "Regular", "wqy-microhei.ttc"},
    {"WenQuanYi Micro Hei", "Bold", "wqy-microhei.ttc"},
    {"Loma", "Regular", "Loma.ttf"},
    {"Loma", "Bold", "Loma-Bold.ttf"},
}};

// Kept by the last WarmUp until the page has handed the fonts over.
std::unique_ptr<std::promise<void>> fontsHere;

// clang-format off
// Once the fonts the page fetched are here, they go into the file system and the game hears of it.
EM_JS(void, TakeFontsWhenHere, (), {
    var take = function(fonts) {
        FS.mkdirTree('/fonts');
        fonts.forEach(function(font) {
            if (!FS.analyzePath('/fonts/' + font.file).exists) FS.writeFile('/fonts/' + font.file, font.bytes);
        });
        _zentrak_fonts_here();
    };
    if (Module.fontsHere) Module.fontsHere.then(take); else take([]);
});
// clang-format on

}  // namespace

std::future<void> FontLibrary::WarmUp() {
    fontsHere = std::make_unique<std::promise<void>>();
    std::future<void> here = fontsHere->get_future();
    TakeFontsWhenHere();
    return here;
}

const std::string& FontLibrary::FinderProblem() {
    static const std::string none;  // the page's own files are always there to look in
    return none;
}

std::string FontLibrary::FindFontFile(const std::string& family, const std::string& style) {
    for (const BundledFont& font : kFonts) {
        if (font.family != family || font.style != style) continue;
        std::string path = "/fonts/" + std::string(font.file);
        return WebPage::FetchFile(path) ? path : std::string();
    }
    return {};
}

}  // namespace zentrak

// Called by the page once the fonts it fetched are in the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void zentrak_fonts_here() {
    if (!zentrak::fontsHere) return;
    zentrak::fontsHere->set_value();
    zentrak::fontsHere.reset();
}
