#pragma once
// ScreensScene: the screens' part of the scene: their canvas, every panel with its widgets, and
// the references between them. Widgets are named after the panel fields they fill ("retryButton"),
// under objects named after their panels ("ResultPanel"), so scripts and tests find them by path.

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
