/*
 * Checks two components that write into a label, stepping a headless scene frame by frame.
 * TextCache fills its label with a set of characters and the raw string table, then switches its
 * object off after half a second. FPSCounter writes the average frame rate and its colour twice a
 * second, or disables itself when it has no label.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/ui/Label.h"
#include "shop/FPSCounter.h"
#include "shop/TextCache.h"
#include "support/GameTest.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

// Code points of a UTF-8 text.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so only the others
    // are counted. The pound sign is C2 A3: C2 counts, A3 does not, which makes one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

class TextCacheTest : public test::GameTest {
protected:
    void SetUp() override {
        // The services and the assets folder are set before the scene loads, so the component
        // finds them from its first frame.
        Registry().Set<IAppControl>(&app);
        UseAssets(ZENTRAK_ASSETS_DIR);
        scene->Load([&](Scene& s) {
            warmUp = &s.CreateObject("TextCache");
            label = &warmUp->AddComponent<Label>();
            warmUp->AddComponent<TextCache>();
        });
    }

    HeadlessAppControl app;
    SceneObject* warmUp = nullptr;
    Label* label = nullptr;
};

TEST_F(TextCacheTest, KeyboardCharactersThenTheRawStringTableWithoutSeparator) {
    const std::string prefix = TextCache().prefix;
    // Characters are counted and not bytes, since the two signs looked for below take two bytes
    // each.
    ASSERT_EQ(CodePoints(prefix), 92u);
    EXPECT_NE(prefix.find("\u00ac"), std::string::npos);
    EXPECT_NE(prefix.find("\u00a3"), std::string::npos);

    Frames(1);
    std::ifstream file(std::string(ZENTRAK_ASSETS_DIR) + "/languages/en/strings.xml", std::ios::binary);
    std::stringstream raw;
    raw << file.rdbuf();
    // An unreadable file would also give an empty string; stopping here keeps the comparison from
    // passing on the prefix alone.
    ASSERT_FALSE(raw.str().empty());
    EXPECT_EQ(label->text, prefix + raw.str());
    EXPECT_EQ(label->text[prefix.size()], raw.str()[0]);
}

TEST_F(TextCacheTest, ShownForHalfASecondThenGoneForGood) {
    // 29 frames are 0.483 s and 31 are 0.517 s. The 30th, where rounding could decide either way,
    // is left unchecked.
    Frames(29);  // just under 0.5 s
    EXPECT_TRUE(warmUp->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(warmUp->ActiveSelf());
    Frames(120);
    EXPECT_FALSE(warmUp->ActiveSelf());
}

using FPSCounterTest = test::GameTest;

TEST_F(FPSCounterTest, AverageRateEveryHalfSecondColouredByBand) {
    SceneObject& o = scene->CreateObject("FPS");
    Label& text = o.AddComponent<Label>();
    FPSCounter& counter = o.AddComponent<FPSCounter>();
    counter.FPSText = &text;
    struct Band {
        float dt;
        const char* text;
        Color color;
    };
    const Band bands[] = {
        {1.0f / 60, "60.00 FPS", {1, 1, 1, 1}},
        {1.0f / 20, "20.00 FPS", {1, 1, 0, 1}},
        {1.0f / 8, "8.00 FPS", {1, 0, 0, 1}},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.text);
        // The count is rounded to fill one half-second window: 30, 10 and 4 frames. Each band
        // therefore starts a new average, unmixed with the rate before it.
        Frames(static_cast<int>(0.5f / b.dt + 0.5f), b.dt);
        EXPECT_EQ(text.text, b.text);
        EXPECT_EQ(text.color.r, b.color.r);
        EXPECT_EQ(text.color.g, b.color.g);
        EXPECT_EQ(text.color.b, b.color.b);
    }
}

TEST_F(FPSCounterTest, WithoutALabelItSaysSoAndStops) {
    FPSCounter& counter = scene->CreateObject("FPS").AddComponent<FPSCounter>();
    Frames(2);
    EXPECT_TRUE(Log::Contains("FPSCounter needs a Text component!"));
    EXPECT_FALSE(counter.IsEnabled());
}

}  // namespace
}  // namespace zentrak
