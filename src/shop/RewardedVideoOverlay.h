#pragma once
// RewardedVideoOverlay: the full-screen stand-in of a rewarded video on desktop, drawn while the
// local video service (RewardedVideoSimulator) plays one: a title, the seconds left until the
// reward, a progress bar and a close button that ends the viewing early (Skipped).
//
// The component's own object stays active so it can follow the service; `screen` is what shows.

#include "platform/base/Component.h"

namespace zentrak {

class Button;
class Label;
class RectTransform;
class RewardedVideoSimulator;
class SceneObject;

class RewardedVideoOverlay : public ComponentOf<RewardedVideoOverlay> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    // Set by the scene.
    SceneObject* screen = nullptr;
    Label* titleText = nullptr;
    Label* countdownText = nullptr;
    Label* closeText = nullptr;
    RectTransform* progressBar = nullptr;  // stretched over its track; its right anchor grows
    Button* closeButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show(bool on);

    RewardedVideoSimulator* ads_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace zentrak
