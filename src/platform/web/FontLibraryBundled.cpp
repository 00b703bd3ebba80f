// Where a browser finds the game's fonts: files shipped with the page. The Latin, display and
// icon faces come in the first download; the large faces for other scripts are fetched when a
// language first needs one (see the web build's font lists in CMake).
#include <array>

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

}  // namespace

std::future<void> FontLibrary::WarmUp() {
    std::promise<void> ready;
    ready.set_value();
    return ready.get_future();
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
