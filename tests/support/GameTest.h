#pragma once
// GameTest: the fixture every game test derives from. It gives each test a fresh headless world
// (hub, scene, player data, texts, manual clock, seeded random source, in-memory store, recording
// services) and empties the log before and after the test.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/DateTime.h"
#include "platform/base/PointerInput.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenService.h"
#include "playfield/ObjectPoolManager.h"
#include "text/Localization.h"

namespace zentrak::test {

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // Runs n frames of 1/60 s; the clock advances with them; the input is cleared after each.
    void Frames(int n, float dt = 1.0f / 60.0f);
    // The scene's registry, which the fixture fills with its services.
    Services& Registry() { return scene->Registry(); }
    // The test's player data, made on first use from the registry; ResetData drops it (a relaunch).
    GameData& Data() { return dataSlot->Get(); }
    void ResetData() { dataSlot->Reset(); }
    // The test's texts, made on first use; UseAssets reads them anew from another assets folder.
    Localization& Texts() { return textsSlot->Get(); }
    void UseAssets(const std::string& dir) {
        textsSlot->Reset();
        textsSlot->SetAssetsDir(dir);
    }

    GameController hub;  // the test's own: outlives the scene and the player data
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameDataSlot> dataSlot;
    std::unique_ptr<LocalizationSlot> textsSlot;
    ManualClock clock;
    Random random{12345};
    ObjectPoolManager pools;
    MemoryPreferenceStore store;
    RecordingAudioBackend audio;
    std::unique_ptr<TweenService> tweens;  // stepped by the scene in its tween phase
    PointerInput input;                    // raw fingers, read by the touch gestures
    PhysicsSystem physics;
    std::unique_ptr<TouchGestures> touches;
};

// Empties the log (also used by tests without the fixture).
void ResetGlobals();

}  // namespace zentrak::test
