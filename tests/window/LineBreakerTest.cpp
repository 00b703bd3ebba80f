// Lines break by the Unicode rules: never before closing punctuation or after opening
// punctuation, Thai between its words, Latin at its spaces; a word wider than the line is cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/fonts/LineBreaker.h"
#include "platform/fonts/TtfFunctions.h"

namespace zentrak {
namespace {

std::vector<std::string> Lines(const std::string& wrapped) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(wrapped.substr(start, end - start));
    lines.push_back(wrapped.substr(start));
    return lines;
}

uint32_t First(std::string_view s) {
    size_t i = 0;
    return s.empty() ? 0 : utf8::Next(s, i);
}

uint32_t Last(std::string_view s) {
    uint32_t last = 0;
    for (size_t i = 0; i < s.size();) last = utf8::Next(s, i);
    return last;
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

class LineBreakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Debian's libunibreak is not multi-arch: the arm64 run under qemu may lack it, unless
        // scripts/install-deps.sh --arm64 unpacked it into the build tree, as CI (CI set) always does.
        if (!LineBreaker::Missing().empty() && std::string(ZENTRAK_EMULATOR_PATH) != "" && !std::getenv("CI"))
            GTEST_SKIP() << LineBreaker::Missing();
    }
    TTF_Font* Font(const char* language, int size = 36) {
        fonts.SetLanguage(language);
        TTF_Font* font = fonts.Get(FontFace::Body, size);
        EXPECT_NE(font, nullptr);
        return font;
    }
    FontLibrary fonts;
};

// Chinese and Japanese, wrapped at every width from a few characters to the whole text: no line
// starts with closing punctuation or ends with opening punctuation, every line fits, and nothing
// is lost but the spaces at the wraps.
TEST_F(LineBreakerTest, CjkPunctuationStaysWithItsText) {
    struct Case {
        const char* language;
        std::string text;
    };
    const Case cases[] = {
        {"zh-rCN", "按住小球，画面就会上升。拖动小球，让它留在线路上。避开缺口和障碍。护盾和翅膀能救你。"},
        {"zh", "按住小球，畫面就會上升。拖動小球，讓它留在線路上。"},
        {"ja",
         "ボールを押さえると画面が上に進みます。ドラッグしてラインの上を進もう。「穴」や障害物をよけよう。"},
    };
    const std::u32string closing = U"，。、）」』！？：；";
    const std::u32string opening = U"（「『";
    for (const Case& c : cases) {
        TTF_Font* font = Font(c.language);
        ASSERT_NE(font, nullptr);
        for (int width = 120; width <= 900; width += 7) {
            SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(width) + " px");
            const std::vector<std::string> lines = Lines(LineBreaker::Wrap(font, c.text, width, c.language));
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                joined += line;
                EXPECT_FALSE(line.empty());
                EXPECT_LE(Width(font, line), width) << line;
                const bool startsClosed =
                    closing.find(static_cast<char32_t>(First(line))) != std::u32string::npos;
                const bool endsOpen = opening.find(static_cast<char32_t>(Last(line))) != std::u32string::npos;
                EXPECT_FALSE(i > 0 && startsClosed) << line;
                EXPECT_FALSE(i + 1 < lines.size() && endsOpen) << line;
            }
            EXPECT_EQ(joined, c.text);
        }
    }
}

// Thai puts no spaces between words: a narrow line breaks between the words of the dictionary,
// never inside one (nor before a vowel or tone mark that belongs to the letter before it).
TEST_F(LineBreakerTest, ThaiBreaksBetweenWords) {
    // ("นิดเดียว", "a little", is one word of the dictionary.)
    const std::vector<std::string> words = {"ภาษา", "ไทย", "ง่าย", "นิดเดียว", "ลูกบอล",
                                            "อยู่",   "บน",  "เส้น", "กด",     "ค้าง"};
    std::string text;
    int widest = 0;
    for (const std::string& w : words) {
        text += w;
        widest = std::max(widest, Width(Font("th"), w));
    }
    TTF_Font* font = Font("th");
    ASSERT_NE(font, nullptr);
    for (int width = widest; width <= 400; width += 10) {
        SCOPED_TRACE(std::to_string(width) + " px");
        const std::vector<std::string> lines = Lines(LineBreaker::Wrap(font, text, width, "th"));
        EXPECT_GT(lines.size(), width < 300 ? 1u : 0u);
        size_t word = 0;
        for (const std::string& line : lines) {
            // Each line is whole words, in order.
            std::string rest = line;
            while (!rest.empty() && word < words.size() && rest.rfind(words[word], 0) == 0)
                rest.erase(0, words[word++].size());
            EXPECT_TRUE(rest.empty()) << "\"" << line << "\" ends inside a word";
            if (!rest.empty()) break;
        }
        EXPECT_EQ(word, words.size());
    }
}

// Latin breaks at its spaces, which a wrap leaves out; a word longer than the line is cut so that
// every line still fits; a forced break is kept; maxLines keeps only the first lines.
TEST_F(LineBreakerTest, LatinWrapsAtSpacesAndCutsWhatCannotFit) {
    TTF_Font* font = Font("en");
    ASSERT_NE(font, nullptr);
    const std::string text = "Hold the ball and the view climbs. Drag to keep the ball on the line.";
    const std::vector<std::string> lines = Lines(LineBreaker::Wrap(font, text, 300, "en"));
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(font, line), 300) << line;
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);

    const std::string longWord = "Unbreakablewordthatisfarwiderthanitsline";
    for (const std::string& line : Lines(LineBreaker::Wrap(font, longWord, 150, "en"))) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(Width(font, line), 150) << line;
    }

    EXPECT_EQ(Lines(LineBreaker::Wrap(font, "One\nTwo", 600, "en")),
              (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(Lines(LineBreaker::Wrap(font, text, 300, "en", 1)).size(), 1u);
    EXPECT_EQ(Lines(LineBreaker::Wrap(font, text, 300, "en", 1))[0], lines[0]);
}

}  // namespace
}  // namespace zentrak
