#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/world/GameWorld.h"
#include "core/GameController.h"
#include "platform/base/Services.h"
#include "platform/base/Utf8.h"
#include "platform/draw/TextTextures.h"
#include "platform/draw/UiDrawer.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/fonts/LineBreaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/CoinPanel.h"
#include "shop/BonusPanel.h"
#include "support/GameTest.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

// Every label of every screen, in every language, is drawn by a font that has all its characters
// and fits its rectangle: a wrapped label is no
// taller than it; a one-line label is no wider, or fits once set smaller (as the window does with
// long translations) without going under the smallest legible size. Its text runs under no button
// but its own (a title beside a card's close button), every button is big enough for a thumb, and
// every card ends soon after its content.
constexpr int kMinTextSize = 28;  // canvas pixels
constexpr float kMinTouch = 96;   // 48 dp on a phone 360 dp wide
constexpr float kCardSlack = 40;  // how much more room a card may leave below its content than above

// Whether `o` is `ancestor` or lies under it.
bool Under(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

bool Meet(const UiRect& a, const UiRect& b) {
    const UiRect i = a.Intersect(b);
    return i.w > 0.5f && i.h > 0.5f;
}

std::string Show(const UiRect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return s;
}
class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetGlobals(); }
    void TearDown() override { test::ResetGlobals(); }

    // The labels shown now that do not fit, as readable lines.
    void Check(GameWorld& world, const std::string& where, std::vector<std::string>& problems) {
        fonts.SetLanguage(world.Texts().GetCid());
        // What is on screen: visible, not faded out, inside its clip.
        auto shown = [](const UiDrawItem& item) {
            const RectTransform* rt = item.graphic->Rect();
            return item.Visible() && rt && item.graphic->color.a > 0.05f &&
                   Meet(rt->WorldRect(), item.ClipRect());
        };
        struct Control {
            const SceneObject* object;
            UiRect rect;
        };
        // Only what lies over the top-most full-screen backdrop (a dialog's) can be seen or touched.
        const auto& list = world.Ui().DrawList();
        size_t first = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const UiRect r = list[i].graphic->Rect() ? list[i].graphic->Rect()->WorldRect() : UiRect{};
            if (shown(list[i]) && list[i].graphic->raycastTarget && r.w >= kCanvasWidth &&
                r.h >= kCanvasHeight)
                first = i;
        }
        std::vector<Control> controls;
        for (const UiDrawItem& item : std::span(list).subspan(first)) {
            if (!shown(item) || !item.control || &item.control->Object() != &item.graphic->Object()) continue;
            const UiRect r = item.control->Rect()->WorldRect();
            controls.push_back({&item.control->Object(), r});
            if (r.w < kMinTouch - 0.5f || r.h < kMinTouch - 0.5f)
                problems.push_back(where + ": button " + item.control->Object().Name() + " is " + Show(r) +
                                   ", under " + std::to_string(int(kMinTouch)) + " px");
        }
        CheckCards(world, where, problems, shown);
        for (const UiDrawItem& item : std::span(list).subspan(first)) {
            if (!shown(item) || typeid(*item.graphic) != typeid(Label)) continue;
            const auto& label = static_cast<const Label&>(*item.graphic);
            const RectTransform* rt = label.Rect();
            if (label.text.empty() || !rt || rt->WorldScale() != Vec2(1, 1)) continue;
            FontFace face = UiDrawer::FaceOf(label, item.control != nullptr);
            const int size = static_cast<int>(std::lround(label.fontSize));
            TTF_Font* font = fonts.Get(face, size);
            ASSERT_NE(font, nullptr);
            if (face == FontFace::Display && !TextTextures::Covers(font, label.text))
                font = fonts.Get(FontFace::BodyBold, size);
            const Vec2 box = rt->Size();
            int w = 0, h = 0;
            std::string fault;
            float inkW = 0, inkH = 0;  // the text as drawn (centred lines: as wide as the box)
            if (const uint32_t missing = TextTextures::FirstMissing(font, label.text)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
                problems.push_back(where + ": " + label.Object().Name() + " \"" + label.text +
                                   "\" has no glyph for " + code + " in its font");
            }
            if (label.wrap) {
                // Wrapped as the game wraps it.
                const std::string lines =
                    LineBreaker::Wrap(font, label.text, static_cast<int>(box.x), world.Texts().GetCid());
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
                if (s) h = s->h;
                SDL_FreeSurface(s);
                inkW = box.x;
                inkH = static_cast<float>(h);
                if (h > box.y + 2) fault = std::to_string(h) + " px tall in " + std::to_string(int(box.y));
            } else {
                TTF_SizeUTF8(font, label.text.c_str(), &w, &h);
                w += static_cast<int>(label.letterSpacing * static_cast<float>(utf8::Count(label.text) - 1));
                // The size it is set in to fit; only a label designed smaller may stay smaller.
                const float fitted = w > box.x ? std::floor(size * box.x / static_cast<float>(w)) : size;
                inkW = std::min(static_cast<float>(w), box.x);
                inkH = static_cast<float>(h) * fitted / static_cast<float>(size);
                if (fitted < std::min(size, kMinTextSize))
                    fault = std::to_string(w) + " px wide in " + std::to_string(int(box.x)) + ", " +
                            std::to_string(int(fitted)) + " px once fitted";
            }
            if (!fault.empty())
                problems.push_back(where + ": " + label.Object().Name() + " \"" + label.text + "\" is " +
                                   fault);
            // Where the text sits in its rectangle, by its alignment.
            const UiRect r = rt->WorldRect();
            const int a = static_cast<int>(label.alignment);
            const float fx = a % 3 * 0.5f, fy = a / 3 * 0.5f;
            const UiRect ink{r.x + (r.w - inkW) * fx, r.y + (r.h - inkH) * fy, inkW, inkH};
            for (const Control& c : controls)
                if (!Under(&label.Object(), c.object) && Meet(ink, c.rect))
                    problems.push_back(where + ": " + label.Object().Name() + " \"" + label.text + "\" " +
                                       Show(ink) + " runs under " + c.object->Name() + " " + Show(c.rect));
        }
    }

    // A card (a rounded panel with a drop shadow) leaves no more room under its content than
    // above it, give or take kCardSlack.
    template <class Shown>
    void CheckCards(GameWorld& world, const std::string& where, std::vector<std::string>& problems,
                    Shown shown) {
        const auto& list = world.Ui().DrawList();
        for (const UiDrawItem& card : list) {
            if (!shown(card) || typeid(*card.graphic) != typeid(Image)) continue;
            const auto& image = static_cast<const Image&>(*card.graphic);
            if (image.shape != ImageShape::RoundedRect || image.shadow <= 0 || image.color.a < 1) continue;
            const UiRect c = image.Rect()->WorldRect();
            float top = c.y + c.h, bottom = c.y;
            for (const UiDrawItem& item : list) {
                if (&item == &card || !shown(item) || !Under(&item.graphic->Object(), &image.Object()))
                    continue;
                const UiRect r = item.graphic->Rect()->WorldRect().Intersect(c);
                if (r.w <= 0 || r.h <= 0) continue;
                top = std::min(top, r.y);
                bottom = std::max(bottom, r.y + r.h);
            }
            if (bottom <= top) continue;
            const float above = top - c.y, below = c.y + c.h - bottom;
            if (below > above + kCardSlack)
                problems.push_back(where + ": card " + image.Object().Name() + " " + Show(c) + " leaves " +
                                   std::to_string(int(below)) + " px under its content, " +
                                   std::to_string(int(above)) + " above it");
        }
    }

    FontLibrary fonts;
};

TEST_F(LabelFitTest, EveryLabelFitsInEveryLanguage) {
    const char* languages[] = {
        "Czech",     "Danish",    "Dutch",      "English",    "Finnish",           "French",
        "German",    "Hungarian", "Indonesian", "Italian",    "Japanese",          "Korean",
        "Norwegian", "Polish",    "Portuguese", "Romanian",   "Russian",           "Spanish",
        "Swedish",   "Thai",      "Turkish",    "Vietnamese", "ChineseSimplified", "ChineseTraditional"};
    // Each screen is opened the way the hub opens it, given time to settle, then measured.
    const std::pair<const char*, std::function<void(GameWorld&)>> screens[] = {
        {"home", [](GameWorld&) {}},
        {"upgrade shop", [](GameWorld& w) { w.Hub().GameShop(); }},
        {"coin shop", [](GameWorld& w) { w.Hub().GameShop2(); }},
        {"exit", [](GameWorld& w) { w.Hub().GameExit(); }},
        {"continue (coins)", [](GameWorld& w) { w.Hub().GameContinueCoin(); }},
        {"continue (video)", [](GameWorld& w) { w.Hub().GameContinueVideo(); }},
        {"result", [](GameWorld& w) { w.Hub().GameResult(); }},
        {"help",
         [](GameWorld& w) {
             if (Button* help = w.Ui().FindButton("helpButton")) help->onClick.Invoke();
         }},
        // Last: home does not close it.
        {"bonus", [](GameWorld& w) { w.Hub().GameBonus(); }},
        {"bonus with the rate prompt",
         [](GameWorld& w) {
             w.Store().SetInt("play_time", BonusPanel::RATE_FROM_LAUNCH);
             w.Hub().GameBonus();
         }},
    };
    std::vector<std::string> problems;
    for (const char* language : languages) {
        test::ResetGlobals();
        GameWorldOptions options;
        options.systemLanguage = language;
        GameWorld world(options);
        world.Build();
        for (int i = 0; i < 90; ++i) world.Tick();
        for (const auto& [name, open] : screens) {
            open(world);
            for (int i = 0; i < 80; ++i) world.Tick();
            Check(world, std::string(language) + " " + name, problems);
            world.Hub().GameHome();
            for (int i = 0; i < 40; ++i) world.Tick();
        }
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << all;
}

// The coin counter places its icon before the figure from an estimate of the figure's width:
// never narrower than the display face sets it (the icon would run into it), never so much wider
// that a gap opens between them, for every count of digits.
TEST_F(LabelFitTest, CoinIconSitsJustBeforeTheFigure) {
    constexpr int kSize = 44;  // the counter's font size
    TTF_Font* font = fonts.Get(FontFace::Display, kSize);
    ASSERT_NE(font, nullptr);
    for (int coins : {0, 1, 7, 11, 42, 88, 123, 888, 1111, 9999, 12345, 88888, 123456, 999999}) {
        const std::string figure = " x " + std::to_string(coins);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, figure.c_str(), &w, &h);
        const float estimate = CoinPanel::FigureWidth(coins) * kSize;
        EXPECT_GE(estimate, static_cast<float>(w)) << figure;
        EXPECT_LE(estimate, static_cast<float>(w) + 16) << figure;
    }
}

}  // namespace
}  // namespace zentrak
