#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/base/XmlDocument.h"
#include "platform/fonts/FontLibrary.h"

namespace zentrak {
namespace {

std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(utf8::Next(s, i));
    return out;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every text of every string table must be drawable with the one font its language gets:
// SDL2_ttf has no fallback, so a missing glyph would show as a box.
TEST(FontCoverageTest, EveryStringHasItsGlyphsInTheFontOfItsLanguage) {
    const std::filesystem::path dir = std::filesystem::path(ZENTRAK_ASSETS_DIR) / "languages";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    FontLibrary fonts;
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string language = entry.path().filename().string();
        const auto file = entry.path() / "strings.xml";
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE(language);
        ++tables;
        XmlDocument doc;
        ASSERT_TRUE(doc.Parse(ReadFile(file))) << doc.Error();
        ASSERT_NE(doc.Root(), nullptr);
        fonts.SetLanguage(language);
        for (FontFace face : {FontFace::Body, FontFace::BodyBold}) {
            TTF_Font* font = fonts.Get(face, 32);
            ASSERT_NE(font, nullptr) << FontLibrary::FamilyFor(face, language) << " is not installed";
            for (const XmlNode& node : doc.Root()->children) {
                if (!node.IsElement() || node.LocalName() != "string") continue;
                const std::string text = node.InnerText();
                std::string missing;
                for (uint32_t cp : CodePoints(text)) {
                    if (cp < 0x20 || cp == 0x200B) continue;  // controls and zero-width spaces
                    if (!TTF_GlyphIsProvided32(font, cp)) missing += " U+" + std::to_string(cp);
                }
                const std::string* key = node.Attribute("name");
                EXPECT_TRUE(missing.empty()) << (key ? *key : "?") << ": \"" << text << "\" lacks" << missing;
            }
        }
    }
    EXPECT_GE(tables, 24);
}

// The logo, the score and the big numbers use the display face in every language; the icons
// come from the icon font.
TEST(FontCoverageTest, DisplayAndIconFacesHaveWhatTheyShow) {
    FontLibrary fonts;
    TTF_Font* display = fonts.Get(FontFace::Display, 64);
    ASSERT_NE(display, nullptr) << "Comfortaa is not installed";
    for (uint32_t cp : CodePoints("ZENTRAK 0123456789 x+:-"))
        EXPECT_TRUE(TTF_GlyphIsProvided32(display, cp)) << cp;
    TTF_Font* icons = fonts.Get(FontFace::Icon, 64);
    ASSERT_NE(icons, nullptr) << "Font Awesome is not installed";
    for (uint32_t cp : {0xF028u, 0xF026u, 0xF001u, 0xF07Au, 0xF091u, 0xF06Bu, 0xF059u, 0xF051u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(icons, cp)) << std::hex << cp;
}

}  // namespace
}  // namespace zentrak
