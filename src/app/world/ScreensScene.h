#pragma once
// ScreensScene: the screens' part of the scene: their canvas and every panel, in draw order (each
// panel builds its own widgets: its Build, beside its behaviour).

namespace zentrak {

class RewardedVideoAds;
class Scene;

class ScreensScene {
public:
    // Canvas order of the screens (the shop's screens and toasts draw over them).
    static constexpr int kSortOrder = 0;

    // Creates the canvas and the panels; call inside Scene::Load. ads may be null (no video offers).
    static void Build(Scene& scene, RewardedVideoAds* ads);
};

}  // namespace zentrak
