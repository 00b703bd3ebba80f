#pragma once
// WatchPanel: the controls over a replay shown to the player: a bar at the bottom with the speeds
// 1x, 2x and 4x, skip to the end, and back. It covers the whole view with a clear layer that takes
// every touch, so the player's fingers reach neither the play field nor the screens of the run
// shown (the replay's own fingers go in after the UI's turn). The back key leaves too.

#include <array>

#include "screens/Panel.h"

namespace zentrak {

class Button;
class Image;
class Label;
class Scene;
struct WatchControls;

class WatchPanel : public ComponentOf<WatchPanel, Panel> {
public:
    // Above every other canvas but the diagnostics.
    static constexpr int kSortOrder = 105;
    static constexpr float BAR_HEIGHT = 140;

    // Builds the bar on a canvas of its own; `controls` outlives the scene.
    static void Build(Scene& scene, WatchControls& controls);

    WatchControls* controls = nullptr;
    std::array<Button*, 3> speedButtons{};  // 1x, 2x, 4x
    Button* skipButton = nullptr;
    Button* backButton = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSpeed();
    int shownSpeed_ = 0;
};

}  // namespace zentrak
