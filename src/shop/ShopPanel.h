#pragma once
// ShopPanel: the upgrade shop. The player spends coins on one more shield, one more wing, the next
// speed level and the next score level. Every figure comes from GameData and its tables; every
// purchase is a hub event that GameData carries out. Each buy button is offered (interactable)
// only while the coin total covers its price, and all four are re-evaluated after every buy.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class AudioSource;
class Button;
class Label;
class RectTransform;

class ShopPanel : public ComponentOf<ShopPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    // Shown at the top level in place of the next level and its price.
    static constexpr const char* MAX_TEXT = "MAX";
    static constexpr const char* NO_PRICE_TEXT = "---";

    // Set by the scene.
    RectTransform* mainPanel = nullptr;
    Label* titleText = nullptr;
    Label* shieldText = nullptr;
    Label* shieldItemText = nullptr;
    Label* shieldItemCoinText = nullptr;
    Button* shieldItemPurchaseButton = nullptr;
    Label* wingText = nullptr;
    Label* wingItemText = nullptr;
    Label* wingItemCoinText = nullptr;
    Button* wingItemPurchaseButton = nullptr;
    Label* speedText = nullptr;
    Label* speedLevelText = nullptr;
    Label* speedNextLevelText = nullptr;
    Label* speedNextLevelCoinText = nullptr;
    Button* speedNextLevelButton = nullptr;
    Label* scoreText = nullptr;
    Label* scoreLevelText = nullptr;
    Label* scoreNextLevelText = nullptr;
    Label* scoreNextLevelCoinText = nullptr;
    Button* scoreNextLevelButton = nullptr;
    Button* closeButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameShop();
    void OnGameHome();
    void Close();
    void UpdateShop();
    void ShieldItemPurchase();
    void WingItemPurchase();
    void SpeedLevelUpgrade();
    void ScoreLevelUpgrade();

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    void PlaySound();

    AudioSource* sound_ = nullptr;  // on this object
};

}  // namespace zentrak
