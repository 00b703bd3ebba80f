#pragma once
// ExitPanel: the quit confirmation the back key opens at home. Yes quits, no returns home.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class Button;

class ExitPanel : public ComponentOf<ExitPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    Label* text = nullptr;
    Button* yesButton = nullptr;
    Button* noButton = nullptr;

    void UpdateText();
    void Yes();
    void No();

    void Awake() override;
    void OnDestroy() override;

    void OnGameExit();
    void OnGameHome();
    void OnGameResume();
};

}  // namespace zentrak
