#pragma once
// BonusCoinPanel: the toast that drops in whenever a bonus is granted (BonusCoin). It is the one
// place where an offer is marked claimed and its coins are added to the total. It slides in from
// above, rests, slides away and hides, 1.6 s after the grant. Hidden, it still listens.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class AudioSource;
class Label;
class RectTransform;

class BonusCoinPanel : public ComponentOf<BonusCoinPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    static constexpr Vec2 HIDDEN_POSITION{0, 120};
    static constexpr Vec2 SHOWN_POSITION{0, 10};
    static constexpr float REST_SECONDS = 1.2f;

    // Set by the scene.
    RectTransform* mainPanel = nullptr;
    Label* coinText = nullptr;

    void Awake() override;

    void Show();
    void Hide();
    void OnBonusCoin(int coin);

private:
    AudioSource* sound_ = nullptr;  // on this object
};

}  // namespace zentrak
