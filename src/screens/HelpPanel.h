#pragma once
// HelpPanel: the help page with two texts. It slides in from the left (its close button usable at
// once) and leaves to the right, returning home.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class Button;

class HelpPanel : public ComponentOf<HelpPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    Label* help1Text = nullptr;
    Label* help2Text = nullptr;
    Button* closeButton = nullptr;

    void OnGameHelp();
    void UpdateText();
    void Close();

    void Awake() override;
    void OnDestroy() override;

    void OnGameHome();

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    void OnTransInStart() override;
    RectTransform* Rect() const;
};

}  // namespace zentrak
