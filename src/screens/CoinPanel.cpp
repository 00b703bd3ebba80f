#include "screens/CoinPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {

void CoinPanel::Awake() {
    Subscribe<&CoinPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&CoinPanel::OnGameStart>(GameController::OnGameStart);
}

float CoinPanel::FigureWidth(int coins) {
    return 1.16f + 0.59f * static_cast<float>(std::to_string(coins).size());
}

void CoinPanel::UpdateCoin() {
    coin = GameData::Instance().GetTotalCoin();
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

}  // namespace zentrak
