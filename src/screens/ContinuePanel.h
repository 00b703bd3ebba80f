#pragma once
// ContinuePanel: offers once per run to go on after the ball was lost, for the continue price in
// coins or for a rewarded video. The coin offer shows the video option too when a video is ready;
// the video offer is skipped (straight to the result) when none is.

#include <string>

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class Button;
class RewardedVideoAds;

class ContinuePanel : public ComponentOf<ContinuePanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas, RewardedVideoAds* ads);
    enum class State { VIDEO = 0, COIN = 1 };

    // The card's heights with two options and with one, and where the options sit (their centres,
    // from the card's top): under the title and the close button, 24 px apart, 40 px from the
    // bottom; a parked option is out of the card (which clips it).
    static constexpr float UPPER_Y = -188, LOWER_Y = -332, PARKED_Y = -1000;
    static constexpr float TWO_OPTIONS_HEIGHT = 432, ONE_OPTION_HEIGHT = 288;

    RewardedVideoAds* rewardedVideoAds = nullptr;
    RectTransform* mainPanel = nullptr;  // clips its children: a parked option is out of sight and reach
    RectTransform* videoPanel = nullptr;
    RectTransform* coinPanel = nullptr;
    Label* continueText = nullptr;
    Label* videoText = nullptr;
    Label* coinText = nullptr;
    Label* coinText2 = nullptr;
    Button* videoButton = nullptr;
    Button* coinButton = nullptr;
    Button* closeButton = nullptr;

    void UpdateText();
    void Continue(State state);
    void AdCallback(const std::string& result);
    void Close();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameContinueCoin();
    void OnGameContinueVideo();
    void OnGameHome();

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    bool IsAdReady() const;
    // Parks the dialog off screen with the option layout, then slides it in after a short wait.
    void Open(float height, float videoY, float coinY);
};

}  // namespace zentrak
