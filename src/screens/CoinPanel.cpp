#include "screens/CoinPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"

namespace zentrak {

void CoinPanel::Awake() {
    Subscribe<&CoinPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&CoinPanel::OnGameStart>(Hub().OnGameStart);
}

float CoinPanel::FigureWidth(int coins) {
    // The display face's advances (Comfortaa Bold, in units of its size) of " x " and each digit.
    constexpr float X = 1.16f;
    constexpr float DIGIT[10] = {0.58f, 0.40f, 0.59f, 0.60f, 0.66f, 0.63f, 0.59f, 0.55f, 0.59f, 0.59f};
    float width = X;
    for (char c : std::to_string(coins))
        if (c >= '0' && c <= '9') width += DIGIT[c - '0'];
    return width;
}

void CoinPanel::UpdateCoin() {
    coin = Data().GetTotalCoin();
    SetText(coinText, " x " + std::to_string(coin));
    if (coinIcon && coinText) {
        constexpr float GAP = 6;
        const float figure = FigureWidth(coin) * coinText->fontSize;
        coinIcon->SetAnchoredPosition({-figure - GAP, coinIcon->AnchoredPosition().y});
    }
}

void CoinPanel::Update() {
    currTime += DeltaTime();
    if (currTime >= timeToUpdate) {
        // Restarts from zero, so one long frame causes a single redraw.
        currTime = 0;
        UpdateCoin();
    }
}

void CoinPanel::OnGameHome() {
    Activate();
    UpdateCoin();
}

void CoinPanel::OnGameStart() {
    Deactivate();
}

void CoinPanel::Build(SceneObject& canvas) {
    using namespace layout;
    // At the top right, inside the safe margin: the figure against the right edge, the icon
    // placed before it as the figure grows (CoinPanel).
    SceneObject& root = F::Rect(canvas, "CoinPanel", TOP_RIGHT, {360, 72}, {-48, -48}).Object();
    CoinPanel& panel = root.AddComponent<CoinPanel>();
    panel.coinIcon =
        F::Icon(root, "coinIcon", {1, 0.5f}, 56, {-120, 0}, Icons::CIRCLE, UiColors::GOLD).Rect();
    panel.coinText = &Shadowed(F::Text(root, "coinText", {1, 0.5f}, {300, 72}, {0, 0}, 44, FontRole::Display,
                                       UiColors::WHITE, TextAlign::Right));
}

}  // namespace zentrak
