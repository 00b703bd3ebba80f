// The "ad" script command drives the local video service of a running game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopWorld.h"
#include "app/script/AdScriptVerbs.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"
#include "core/RewardedVideoAds.h"

namespace zentrak {
namespace {

class AdScriptVerbsTest : public test::ShopWorld, public ScriptContext {
protected:
    AdScriptVerbsTest() { AdScriptVerbs::RegisterVerb(); }
    GameWorld& World() override { return *world; }
    void RunFrames(int64_t n) override { Frames(static_cast<int>(n)); }
    int64_t Frame() const override { return 0; }

    // Loads and runs text; the error of either step, empty when it ran.
    std::string Run(const std::string& text) {
        std::string error;
        const auto script = Script::Load(text, "s.txt", error);
        if (!script) return error;
        script->Run(*this, error);
        return error;
    }
};

TEST_F(AdScriptVerbsTest, BadWordsFailWhenTheScriptLoads) {
    for (const char* line : {"ad", "ad later", "ad ready now", "ad Finish"}) {
        std::string error;
        EXPECT_FALSE(Script::Load(line, "s.txt", error)) << line;
        EXPECT_NE(error.find("s.txt:1"), std::string::npos) << error;
    }
}

TEST_F(AdScriptVerbsTest, ModesAndEndingsReachTheService) {
    Launch();
    RewardedVideoAds& ads = *world->Shop().VideoAds();
    EXPECT_EQ(Run("ad unavailable"), "");
    EXPECT_FALSE(ads.IsAdReady());
    EXPECT_EQ(Run("ad fail"), "");
    EXPECT_TRUE(ads.IsAdReady());
    EXPECT_EQ(Run("ad ready"), "");

    std::vector<std::string> outcomes;
    const auto request = [&] { ads.ShowAd([&](const std::string& r) { outcomes.push_back(r); }); };
    request();
    EXPECT_EQ(Run("ad skip"), "");
    request();
    EXPECT_EQ(Run("ad finish"), "");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Skipped", "Finished"}));
    // Ending a video when none is shown is a script error, not a silent success.
    EXPECT_NE(Run("ad finish"), "");
    EXPECT_EQ(outcomes.size(), 2u);
}

}  // namespace
}  // namespace zentrak
