#pragma once
// CoinPanel: the player's coin total at home and in the screens opened from it, redrawn twice a
// second so that purchases and grants show.

#include "screens/Panel.h"

namespace zentrak {

class CoinPanel : public ComponentOf<CoinPanel, Panel> {
public:
    Label* coinText = nullptr;

    int coin = 0;
    float timeToUpdate = 0.5f;
    float currTime = 0;

    void UpdateCoin();

    void Awake() override;
    void Update() override;

    void OnGameHome();
    void OnGameStart();
};

}  // namespace zentrak
