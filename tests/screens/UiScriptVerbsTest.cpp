/*
 * Runs small scripts against a whole game world and checks the commands that tap widgets and read
 * labels. WorldContext gives the script its world and its frames, and Run() returns the error
 * text, so an empty result means success. The verbs have to be registered before a script is
 * loaded.
 */
#include <memory>
#include <string>

#include "app/frontend/HeadlessRunner.h"
#include "app/script/Script.h"
#include "app/world/GameWorld.h"
#include "platform/base/Log.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

class WorldContext final : public ScriptContext {
public:
    WorldContext() { world.Build(); }
    GameWorld& World() override { return world; }
    void RunFrames(int64_t n) override {
        for (int64_t i = 0; i < n; ++i, ++frame) world.Tick();
    }
    int64_t Frame() const override { return frame; }

    GameWorld world;
    int64_t frame = 0;
};

class UiScriptVerbsTest : public ::testing::Test {
protected:
    UiScriptVerbsTest() {
        test::ResetGlobals();
        Log::SetCapture(true);
        HeadlessRunner::RegisterVerbs();
        context = std::make_unique<WorldContext>();  // after the reset: the world fills the services
    }
    ~UiScriptVerbsTest() override {
        // The world goes before the globals are reset, the reverse of the order in the
        // constructor.
        context.reset();
        test::ResetGlobals();
    }

    // Runs text on a fresh game; the run-time error, empty when it ran through.
    std::string Run(const std::string& text) {
        std::string error;
        std::optional<Script> script = Script::Load(text, "s.txt", error);
        // A script that does not load fails the test here, and its load error is returned as well.
        EXPECT_TRUE(script) << error;
        if (script) script->Run(*context, error);
        return error;
    }

    std::unique_ptr<WorldContext> context;
};

TEST_F(UiScriptVerbsTest, TapGoesThroughTheInputLikeAFinger) {
    EXPECT_EQ(Run("frames 30\ntap HomePanel/helpButton\nframes 30\nprint-label HelpPanel/help1Text\n"
                  "expect-label HelpPanel/closeButtonText OK\n"),
              "");
    EXPECT_TRUE(context->world.GetScene().FindByName("HelpPanel")->ActiveInHierarchy());
    EXPECT_EQ(Log::Lines().back().rfind("label HelpPanel/help1Text: ", 0), 0u);
    // The line has to be longer than its fixed start, so an empty label would fail.
    EXPECT_GT(Log::Lines().back().size(), std::string("label HelpPanel/help1Text: ").size());
}

TEST_F(UiScriptVerbsTest, WidgetsThatAreMissingHiddenOrSayOtherwiseStopTheScript) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap nowhere", "s.txt:2: tap: no button or toggle named 'nowhere'"},
        {"tap ResultPanel/retryButton", "s.txt:2: tap: 'ResultPanel/retryButton' is not shown"},
        {"print-label nolabel", "s.txt:2: print-label: no label named 'nolabel'"},
        {"expect-label GamePanel/scoreText 7",
         "s.txt:2: expect-label: 'GamePanel/scoreText' reads '0', not '7'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(std::string("frames 2\n") + c.text), c.error);
}

}  // namespace
}  // namespace zentrak
