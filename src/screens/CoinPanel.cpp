#include "screens/CoinPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"

namespace zentrak {

void CoinPanel::Awake() {
    GameController::OnGameHome.Subscribe<&CoinPanel::OnGameHome>(this);
    GameController::OnGameStart.Subscribe<&CoinPanel::OnGameStart>(this);
}

void CoinPanel::OnDestroy() {
    GameController::OnGameHome.Unsubscribe<&CoinPanel::OnGameHome>(this);
    GameController::OnGameStart.Unsubscribe<&CoinPanel::OnGameStart>(this);
}

void CoinPanel::UpdateCoin() {
    coin = GameData::Instance().GetTotalCoin();
    SetText(coinText, " x " + std::to_string(coin));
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
