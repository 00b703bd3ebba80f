/*
 * Shows the coin total by polling the player data on a timer, with an immediate redraw on
 * returning home; the start of a run hides it.
 */
#include "screens/CoinPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"

namespace zentrak {

void CoinPanel::Awake() {
    Subscribe<&CoinPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&CoinPanel::OnGameStart>(GameController::OnGameStart);
}

void CoinPanel::UpdateCoin() {
    coin = GameData::Instance().GetTotalCoin();
    SetText(coinText, " x " + std::to_string(coin));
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

}  // namespace zentrak
