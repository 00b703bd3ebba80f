#pragma once
// BonusPanel: the daily bonus screen, an overlay over the home screen. It shows the current offer
// (its coins, its condition and the time left), grants a free offer the moment it opens, counts
// down to the next offer once the current one is claimed (and redraws itself with the next offer
// when that countdown runs out while it is open), and carries the rate-the-game prompt from the
// third launch on, until it is answered.

#include <cstdint>

#include "platform/base/DateTime.h"
#include "screens/Panel.h"

namespace zentrak {

class AudioSource;
class Button;
class Label;
class RectTransform;
class SceneObject;

class BonusPanel : public ComponentOf<BonusPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    // Height of mainPanel without and with the rate prompt: 40 px under the countdown, and the
    // prompt's panel (200 px, 20 px from the bottom) 16 px under it.
    static constexpr float HEIGHT = 472;
    static constexpr float HEIGHT_WITH_RATE = 668;
    static constexpr float POP_DURATION = 0.6f;
    // Launches before the rate prompt shows (it shows from the third on).
    static constexpr int RATE_FROM_LAUNCH = 3;

    // Set by the scene.
    RectTransform* mainPanel = nullptr;
    Label* titleText = nullptr;
    Label* coinText = nullptr;
    Label* conditionText = nullptr;
    Label* requirementText = nullptr;
    Label* countdownText = nullptr;   // time left of an open offer
    Label* countdown2Text = nullptr;  // time until the next offer, once this one is claimed
    SceneObject* ratePanel = nullptr;
    Label* rateText = nullptr;
    Label* yesText = nullptr;
    Label* noText = nullptr;
    Button* yesButton = nullptr;
    Button* noButton = nullptr;
    Button* closeButton = nullptr;
    SceneObject* presentIcon = nullptr;  // holiday decoration

    int coin = 0;  // added to the total on closing; 0 unless the scene sets it
    bool isCountdownBonus = false;
    bool isBonusClaimed = false;
    float currTime = 0;  // seconds since the countdown was last drawn
    DateTime countdownTime;
    int64_t diff = 0;  // seconds from now to countdownTime at the last draw
    bool hasRate = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameBonus();
    void OnGameHome();
    void OnGameResume();
    void Close();
    void CheckBonus();
    void CheckRateApp();
    void HideRateApp();
    void Yes();
    void No();

private:
    Transit Transition() const override;
    void PlaySound();

    AudioSource* sound_ = nullptr;  // on this object
};

}  // namespace zentrak
