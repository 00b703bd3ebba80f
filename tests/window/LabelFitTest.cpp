/*
 * Opens the game's screens in 24 languages and measures the labels on show with SDL2_ttf. For each
 * language the test builds a new GameWorld, opens one screen after another, lets it settle and
 * calls Check, which goes through the UI system's draw list and picks each label's font through
 * the same helpers the drawing code offers. Problems are collected as text and reported together
 * at the end, so one run lists them for all languages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "core/GameController.h"
#include "platform/base/Services.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextTextures.h"
#include "platform/sdl/UiDrawer.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/Localization.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Every label of every screen, in every language, is drawn by a font that has all its characters
// and fits its rectangle: a wrapped label is no
// taller than it; a one-line label is no wider, or fits once set smaller (as the window does with
// long translations) without going under the smallest legible size.
constexpr int kMinTextSize = 28;  // canvas pixels
class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetGlobals(); }
    void TearDown() override { test::ResetGlobals(); }

    // The labels shown now that do not fit, as readable lines.
    void Check(const std::string& where, std::vector<std::string>& problems) {
        // Follows the language the game is really showing, since the font family depends on it.
        fonts.SetLanguage(Localization::Instance().GetCid());
        for (const UiDrawItem& item : Services::Get<UiSystem>().DrawList()) {
            // typeid matches Label itself and not classes derived from it, which also makes the
            // static_cast below valid.
            if (!item.Visible() || typeid(*item.graphic) != typeid(Label)) continue;
            const auto& label = static_cast<const Label&>(*item.graphic);
            const RectTransform* rt = label.Rect();
            // Size() leaves scale out, so a label drawn at another scale, such as one caught in
            // the middle of an animation, cannot be compared with its box here.
            if (label.text.empty() || !rt || rt->WorldScale() != Vec2(1, 1)) continue;
            FontFace face = UiDrawer::FaceOf(label, item.control != nullptr);
            const int size = static_cast<int>(std::lround(label.fontSize));
            TTF_Font* font = fonts.Get(face, size);
            ASSERT_NE(font, nullptr);
            // A single character missing from the display face moves the whole label to the bold
            // body font, and the measuring below has to use that font.
            if (face == FontFace::Display && !TextTextures::Covers(font, label.text))
                font = fonts.Get(FontFace::BodyBold, size);
            const Vec2 box = rt->Size();
            int w = 0, h = 0;
            std::string fault;
            // Returns the first code point without a glyph, or 0 when all are present. The size is
            // still checked afterwards, so one label can be reported twice.
            if (const uint32_t missing = TextTextures::FirstMissing(font, label.text)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
                problems.push_back(where + ": " + label.Object().Name() + " \"" + label.text +
                                   "\" has no glyph for " + code + " in its font");
            }
            if (label.wrap) {
                // The text is rendered only to learn its height once wrapped at the box's width.
                // Two pixels of excess are tolerated.
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(box.x));
                if (s) h = s->h;
                SDL_FreeSurface(s);
                if (h > box.y + 2) fault = std::to_string(h) + " px tall in " + std::to_string(int(box.y));
            } else {
                TTF_SizeUTF8(font, label.text.c_str(), &w, &h);
                // Spacing goes between characters, so 10 characters at a spacing of 2 add 18
                // pixels.
                w += static_cast<int>(label.letterSpacing * static_cast<float>(utf8::Count(label.text) - 1));
                // The size it is set in to fit; only a label designed smaller may stay smaller.
                const float fitted = w > box.x ? std::floor(size * box.x / static_cast<float>(w)) : size;
                // At size 40, text 500 wide in a box of 400 shrinks to 32 and passes, but in a box
                // of 300 it shrinks to 24, below 28, and is reported. A label designed at 24
                // passes only if it needs no shrinking.
                if (fitted < std::min(size, kMinTextSize))
                    fault = std::to_string(w) + " px wide in " + std::to_string(int(box.x)) + ", " +
                            std::to_string(int(fitted)) + " px once fitted";
            }
            if (!fault.empty())
                problems.push_back(where + ": " + label.Object().Name() + " \"" + label.text + "\" is " + fault);
        }
    }

    FontLibrary fonts;
};

TEST_F(LabelFitTest, EveryLabelFitsInEveryLanguage) {
    const char* languages[] = {"Czech",  "Danish",   "Dutch",   "English", "Finnish",   "French",
                               "German", "Hungarian", "Indonesian", "Italian", "Japanese", "Korean",
                               "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "Spanish",
                               "Swedish", "Thai", "Turkish", "Vietnamese", "ChineseSimplified",
                               "ChineseTraditional"};
    // Each screen is opened the way the hub opens it, given time to settle, then measured.
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"home", [] {}},
        {"upgrade shop", [] { GameController::GameShop(); }},
        {"coin shop", [] { GameController::GameShop2(); }},
        {"bonus", [] { GameController::GameBonus(); }},
        {"exit", [] { GameController::GameExit(); }},
        {"continue (coins)", [] { GameController::GameContinueCoin(); }},
        {"continue (video)", [] { GameController::GameContinueVideo(); }},
        {"result", [] { GameController::GameResult(); }},
        {"help", [] {
             if (Button* help = Services::Get<UiSystem>().FindButton("helpButton")) help->onClick.Invoke();
         }},
    };
    std::vector<std::string> problems;
    for (const char* language : languages) {
        // Clears global state left by the previous language's world, which was destroyed at the
        // end of the last pass.
        test::ResetGlobals();
        GameWorldOptions options;
        options.systemLanguage = language;
        GameWorld world(options);
        world.Build();
        // Lets the start-up settle, so that "home" is measured at rest and the other screens open
        // from it.
        for (int i = 0; i < 90; ++i) world.Tick();
        for (const auto& [name, open] : screens) {
            open();
            for (int i = 0; i < 80; ++i) world.Tick();
            Check(std::string(language) + " " + name, problems);
            // Goes back to the hub before the next screen is opened, with ticks for the closing
            // screen to leave; otherwise its labels could be measured under the next name.
            GameController::GameHome();
            for (int i = 0; i < 40; ++i) world.Tick();
        }
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << all;
}

}  // namespace
}  // namespace zentrak
