#pragma once
// ShopWorld: a whole headless game for the shop tests, with the helpers they share: taps on named
// widgets, labels by path, frames, and a relaunch on the same saved data.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/world/GameWorld.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameTest.h"
#include "text/Localization.h"

namespace zentrak::test {

class ShopWorld : public ::testing::Test {
protected:
    ShopWorld() { ResetGlobals(); }
    GameController& Hub() { return world->Hub(); }
    GameData& Data() { return world->Data(); }
    void TearDownWorld() {
        world.reset();
        ResetGlobals();
    }
    ~ShopWorld() override {
        world.reset();
        ResetGlobals();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // Saved data in a scratch folder, so that a relaunch finds it (call before Launch).
    void UseDataFolder() {
        dataDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("zentrak_shop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    // Starts the game; `prepare` may write stored values before the player data loads.
    void Launch(const std::function<void(IPreferenceStore&)>& prepare = {}) {
        GameWorldOptions options;
        options.dataDir = dataDir;
        options.ads = ads;
        options.platform = platform;
        options.now = start;
        Log::SetCapture(true);
        world = std::make_unique<GameWorld>(options);
        if (prepare) prepare(world->Store());
        world->Build();
        Frames(40);  // home has slid in and the ball is ready
    }
    // A new process on the same saved data.
    void Relaunch() {
        TearDownWorld();
        Launch();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    UiSystem& Ui() { return world->Ui(); }
    Button* ButtonAt(const std::string& path) {
        Button* b = Ui().FindButton(path);
        if (!b) ADD_FAILURE() << "no button " << path;
        return b;
    }
    std::string TextOf(const std::string& path) {
        Label* l = Ui().FindLabel(path);
        EXPECT_NE(l, nullptr) << path;
        return l ? l->text : std::string("<missing " + path + ">");
    }
    bool Shown(const std::string& path) {
        SceneObject* o = Ui().FindObject(path);
        return o && o->ActiveInHierarchy();
    }
    bool Interactable(const std::string& path) {
        Button* b = ButtonAt(path);
        return b && b->interactable;
    }
    // A finger press and release at the centre of the widget, one frame each, as a player taps.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        if (!b) return;
        const Vec2 at = b->Rect()->WorldRect().Center();
        world->Input().Push(0, PointerPhase::Down, at);
        world->Tick();
        world->Input().Push(0, PointerPhase::Up, at);
        world->Tick();
    }
    void Back() {
        world->Input().PressBack();
        world->Tick();
    }
    Services& Registry() { return world->GetScene().Registry(); }
    std::string Text(const char* key) { return world->Texts().GetText(key); }
    // The reports sent so far (without a data folder only).
    RecordingAnalytics* Analytics() {
        return dynamic_cast<RecordingAnalytics*>(&Registry().Get<IAnalytics>());
    }
    bool Reported(const std::string& name, const std::string& param, const AnalyticsValue& value) {
        RecordingAnalytics* a = Analytics();
        if (!a) return false;
        for (const auto& e : a->events)
            if (e.name == name)
                for (const auto& [k, v] : e.params)
                    if (k == param && v == value) return true;
        return false;
    }

    std::unique_ptr<GameWorld> world;
    std::string dataDir;
    RewardedVideoMode ads = RewardedVideoMode::Ready;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    DateTime start = DateTime::FromCivil(2026, 1, 15, 12, 0, 0);
};

}  // namespace zentrak::test
