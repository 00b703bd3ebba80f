#include "app/world/ScreensScene.h"

#include "platform/base/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/CoinPanel.h"
#include "screens/ContinuePanel.h"
#include "screens/ExitPanel.h"
#include "screens/GamePanel.h"
#include "screens/HelpPanel.h"
#include "screens/HomePanel.h"
#include "screens/ResultPanel.h"

namespace zentrak {

void ScreensScene::Build(Scene& scene, RewardedVideoAds* ads) {
    SceneObject& canvas = Canvas::Create(scene, "ScreensCanvas", kSortOrder).Object();
    // Draw order, bottom first: the HUD, home, then the screens that cover them.
    GamePanel::Build(canvas);
    CoinPanel::Build(canvas);
    SceneObject& homeSlot = canvas.CreateChild("homeSlot");  // home goes under the help page
    homeSlot.AddComponent<RectTransform>().Stretch();
    ResultPanel::Build(canvas);
    ContinuePanel::Build(canvas, ads);
    HelpPanel::Build(canvas);
    ExitPanel::Build(canvas);
    HomePanel::Build(homeSlot);
}

}  // namespace zentrak
