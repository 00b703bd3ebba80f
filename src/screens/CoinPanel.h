#pragma once
// CoinPanel: the player's coin total at home and in the screens opened from it, redrawn twice a
// second so that purchases and grants show. The figure keeps to the panel's right edge (the top
// right of the screen) and the coin icon sits just before it.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class CoinPanel : public ComponentOf<CoinPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    Label* coinText = nullptr;          // right-aligned in the panel
    RectTransform* coinIcon = nullptr;  // anchored at the panel's right edge, moved before the figure

    int coin = 0;
    float timeToUpdate = 0.5f;
    float currTime = 0;

    void UpdateCoin();
    // About how wide the display face sets " x N" for a coin total, in units of the font size,
    // from its advances: a little wide rather than narrow, so the icon never runs into the figure.
    static float FigureWidth(int coins);

    void Awake() override;
    void Update() override;

    void OnGameHome();
    void OnGameStart();
};

}  // namespace zentrak
