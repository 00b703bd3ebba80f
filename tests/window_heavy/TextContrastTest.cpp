// White text over the play field reads against whatever lies behind it: the near-white line and
// each of the eight sky bands, in every language. Measured on rendered frames as a player sees
// them: the brightest pixel of the text against the darkest 2 % of the pixels around it (its
// bounding box) over the line, and separately over the sky, as WCAG contrast ratios.
// In the heavy label: a few hundred full frames a language, and nothing the arm64 run under qemu
// would add (the drawing is the same code on every CPU).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CameraFollower.h"
#include "playfield/GameTuning.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

constexpr double kMinContrast = 3.0;  // WCAG, large text
// Text pixels over a background before its contrast there counts (a sliver of line under a
// letter's rim says nothing).
constexpr size_t kMinPixels = 150;

double Linear(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel
    double Luminance(size_t i) const {
        return 0.2126 * Linear(rgb[3 * i]) + 0.7152 * Linear(rgb[3 * i + 1]) +
               0.0722 * Linear(rgb[3 * i + 2]);
    }
    // The line: white at 90 % over any sky is brighter in every channel than any sky pixel.
    bool IsLine(size_t i) const { return std::min({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}) >= 215; }
    bool Same(const Frame& o, size_t i) const {
        for (int k = 0; k < 3; ++k)
            if (std::abs(rgb[3 * i + k] - o.rgb[3 * i + k]) > 2) return false;
        return true;
    }
};

Frame Shoot(DemoScreenshot& shot, GameWorld& world) {
    EXPECT_TRUE(shot.Draw(world));
    SDL_Surface* s = shot.Target().Surface();
    SDL_RenderFlush(shot.Target().Renderer());
    Frame f;
    f.w = s->w;
    f.h = s->h;
    f.rgb.resize(static_cast<size_t>(f.w) * static_cast<size_t>(f.h) * 3);
    for (int y = 0; y < f.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < f.w; ++x) {
            uint8_t r, g, b;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(f.w) + static_cast<size_t>(x));
            f.rgb[i] = r;
            f.rgb[i + 1] = g;
            f.rgb[i + 2] = b;
        }
    }
    return f;
}

// The contrast of a text over the line and over the sky: `with` drawn with it, `without` the same
// frame without it. 0 where too little of the text lies over that background.
struct Contrast {
    double line = 0, sky = 0;
};

Contrast Measure(const Frame& with, const Frame& without) {
    // The text's pixels (letters, rim and shadow) and their bounding box.
    int x0 = with.w, y0 = with.h, x1 = -1, y1 = -1;
    double brightest = 0;
    size_t over[2] = {0, 0};  // text pixels over the sky, over the line
    for (int y = 0; y < with.h; ++y)
        for (int x = 0; x < with.w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(with.w) + static_cast<size_t>(x);
            if (with.Same(without, i)) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            brightest = std::max(brightest, with.Luminance(i));
            ++over[without.IsLine(i)];
        }
    Contrast out;
    if (x1 < 0) return out;
    std::vector<double> around[2];  // what the frame shows in the box, over the sky and over the line
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(with.w) + static_cast<size_t>(x);
            around[without.IsLine(i)].push_back(with.Luminance(i));
        }
    double* result[2] = {&out.sky, &out.line};
    for (int k = 0; k < 2; ++k) {
        if (over[k] < kMinPixels) continue;
        std::vector<double>& v = around[k];
        const size_t darkest = v.size() / 50;  // the darkest 2 %
        std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(darkest), v.end());
        *result[k] = (brightest + 0.05) / (v[darkest] + 0.05);
    }
    return out;
}

// Where a text is measured: where the game puts it, over the line (the ball's column at the
// start), or beside the line over the sky.
enum class Place { HOME, LINE, BESIDE };

// A text of the field measured in the test, shown or hidden by its colour's alpha, and moved by
// `place`.
struct Text {
    std::string name;
    std::function<Color*()> color;
    std::function<void(Place)> place;
};

SceneObject* Child(GameWorld& w, const char* panel, const char* child);

Color* LabelColor(GameWorld& w, const char* panel, const char* child) {
    SceneObject* o = Child(w, panel, child);
    Label* l = o ? o->GetComponent<Label>() : nullptr;
    EXPECT_NE(l, nullptr) << panel << "/" << child;
    return l ? &l->color : nullptr;
}

// Moves a rectangle sideways so that its point `fraction` of the way across (plus `beyond`
// pixels) lies over the ball's column (the line at the start), or well beside it.
std::function<void(Place)> Mover(GameWorld& w, SceneObject* o, float fraction = 0.5f, float beyond = 0) {
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    const Vec2 home = rt ? rt->AnchoredPosition() : Vec2(0);
    return [&w, rt, home, fraction, beyond](Place place) {
        if (!rt) return;
        rt->SetAnchoredPosition(home);
        if (place == Place::HOME) return;
        const float ballX =
            Services::Get<Camera>().WorldToScreen(w.GetScene().FindWithTag("Player")->Position()).x;
        const UiRect r = rt->WorldRect();
        const float aside = place == Place::BESIDE ? 230.0f : 0.0f;
        rt->SetAnchoredPosition(home + Vec2(ballX + beyond + aside - (r.x + r.w * fraction), 0));
    };
}

SceneObject* Child(GameWorld& w, const char* panel, const char* child) {
    SceneObject* p = w.GetScene().FindByName(panel);
    return p ? p->Find(child) : nullptr;
}

Text HintWord(GameWorld& w, const char* name) {
    SceneObject* o = w.GetScene().FindWithTag("Player")->Find(name);
    EXPECT_NE(o, nullptr) << name;
    const Vec3 home = o ? o->LocalPosition() : Vec3(0);
    return {name, [o] { return &o->GetComponent<TextRenderer>()->color; },
            [o, home](Place place) {
                // Full size (it pops in and out), centred on the ball when on the line; its own
                // place is beside the line.
                o->SetLocalScale({1, 1, 1});
                o->SetLocalPosition(place == Place::LINE ? Vec3(0, home.y, home.z) : home);
            }};
}

void SetBand(GameWorld& w, int band) {
    SceneObject* camera = w.GetScene().FindByName("Main Camera");
    auto* follower = camera ? camera->GetComponent<CameraFollower>() : nullptr;
    ASSERT_NE(follower, nullptr);
    follower->updateColor(tuning::kBandBackground[band]);
    follower->updateColor2(tuning::kBandOverlay[band]);
}

// The lowest contrast of each text over the line and over the sky, across the bands.
using Figures = std::map<std::string, Contrast>;

void MeasureTexts(GameWorld& world, DemoScreenshot& shot, std::vector<Text>& texts, Figures& figures) {
    for (int band = 0; band < 8; ++band) {
        SetBand(world, band);
        for (Place place : {Place::HOME, Place::LINE, Place::BESIDE}) {
            for (Text& t : texts) t.place(place);
            std::vector<float> alphas;
            for (Text& t : texts) alphas.push_back(t.color()->a);
            for (Text& t : texts) t.color()->a = 0;
            const Frame without = Shoot(shot, world);
            for (size_t k = 0; k < texts.size(); ++k) {
                texts[k].color()->a = alphas[k];
                const Frame with = Shoot(shot, world);
                texts[k].color()->a = 0;
                const Contrast c = Measure(with, without);
                Contrast& low = figures.try_emplace(texts[k].name, Contrast{99, 99}).first->second;
                if (c.line > 0) low.line = std::min(low.line, c.line);
                if (c.sky > 0) low.sky = std::min(low.sky, c.sky);
                if (c.line > 0) {
                    EXPECT_GE(c.line, kMinContrast) << texts[k].name << " over the line, band " << band;
                }
                if (c.sky > 0) {
                    EXPECT_GE(c.sky, kMinContrast) << texts[k].name << " over the sky, band " << band;
                }
            }
            for (size_t k = 0; k < texts.size(); ++k) texts[k].color()->a = alphas[k];
        }
        for (Text& t : texts) t.place(Place::HOME);
    }
    for (const Text& t : texts) {
        EXPECT_LT(figures[t.name].line, 99) << t.name << " was never measured over the line";
        EXPECT_LT(figures[t.name].sky, 99) << t.name << " was never measured over the sky";
    }
}

class TextContrastTest : public ::testing::TestWithParam<const char*> {
protected:
    // One line of the lowest figures, for the record.
    void Print(const Figures& figures);
    void SetUp() override { test::ResetGlobals(); }
    void TearDown() override { test::ResetGlobals(); }
};

TEST_P(TextContrastTest, FieldTextsReadOverTheLineAndEveryBand) {
    GameWorldOptions options;
    options.systemLanguage = GetParam();
    Figures figures;
    {
        GameWorld world(options);
        world.Build();
        for (int i = 0; i < 150; ++i) world.Tick();  // home settled, the hint shown
        DemoScreenshot shot;
        std::vector<Text> home = {
            {"logo", [&] { return LabelColor(world, "HomePanel", "logo"); },
             Mover(world, Child(world, "HomePanel", "logo"))},
            {"best score", [&] { return LabelColor(world, "HomePanel", "bestscoreText"); },
             Mover(world, Child(world, "HomePanel", "bestscoreText"))},
            // The coin counter moves as a whole, its icon with it: its figure keeps to its right edge.
            {"coin counter", [&] { return LabelColor(world, "CoinPanel", "coinText"); },
             Mover(world, world.GetScene().FindByName("CoinPanel"), 1.0f, 30)},
            HintWord(world, "HintHold"),
            HintWord(world, "HintDrag"),
        };
        // The logo, the coin counter and the score are the same letters in the same face in every
        // language: measured once, in English.
        const bool everyText = std::string(GetParam()) == "English";
        if (!everyText) home.erase(home.begin() + 2), home.erase(home.begin());
        MeasureTexts(world, shot, home, figures);
        if (!everyText) return Print(figures);

        // A run has just begun: the score at the top over the line.
        const Vec2 ball =
            Services::Get<Camera>().WorldToScreen(world.GetScene().FindWithTag("Player")->Position());
        world.Input().Push(0, PointerPhase::Down, ball);
        for (int i = 0; i < 30; ++i) world.Tick();
        std::vector<Text> run = {{"score", [&] { return LabelColor(world, "GamePanel", "scoreText"); },
                                  Mover(world, Child(world, "GamePanel", "scoreText"))}};
        MeasureTexts(world, shot, run, figures);
    }
    Print(figures);
}

void TextContrastTest::Print(const Figures& figures) {
    std::string line = std::string("contrast ") + GetParam() + ":";
    for (const auto& [name, c] : figures) {
        // The lowest over the bands; "-" where the text never lies over that background.
        char over[2][16];
        const double both[2] = {c.line, c.sky};
        for (int k = 0; k < 2; ++k)
            if (both[k] < 99)
                std::snprintf(over[k], sizeof over[k], "%.2f", both[k]);
            else
                std::snprintf(over[k], sizeof over[k], "-");
        line += " " + name + " line " + over[0] + " sky " + over[1] + ";";
    }
    std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextContrastTest,
                         ::testing::Values("Czech", "Danish", "Dutch", "English", "Finnish", "French",
                                           "German", "Hungarian", "Indonesian", "Italian", "Japanese",
                                           "Korean", "Norwegian", "Polish", "Portuguese", "Romanian",
                                           "Russian", "Spanish", "Swedish", "Thai", "Turkish", "Vietnamese",
                                           "ChineseSimplified", "ChineseTraditional"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zentrak
