/*
 * Sets the frame pacing on waking, then at start turns on immersive mode on Android and raises
 * GameHome on the hub.
 */
#include "core/GameStarter.h"

#include "core/GameController.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Scene.h"

namespace zentrak {

void GameStarter::Awake() {
    GetScene().SetTargetFrameRate(60);
    GetScene().SetVSyncCount(0);
}

void GameStarter::Start() {
    if (auto* app = Find<IAppControl>(); app && app->Platform() == RuntimePlatform::Android) {
        app->SetImmersiveMode(true);
    }
    Hub().GameHome();
}

}  // namespace zentrak
