#pragma once
// Shop2Panel: the coin shop. A one-time gift of free coins (once per installation, across
// launches) and coins for a rewarded video once a day; while the next video reward is not due,
// the video caption counts down to it.

#include "platform/base/DateTime.h"
#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class AudioSource;
class Button;
class Label;
class RectTransform;
class RewardedVideoAds;

class Shop2Panel : public ComponentOf<Shop2Panel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas, RewardedVideoAds* ads);
    // Set by the scene.
    RectTransform* mainPanel = nullptr;
    RewardedVideoAds* rewardedVideoAds = nullptr;
    Button* freeButton = nullptr;
    Button* videoButton = nullptr;
    Label* titleText = nullptr;
    Label* freeText = nullptr;
    Label* videoText = nullptr;  // caption of the video button, and the countdown
    Button* closeButton = nullptr;

    bool isCountdownFree = false;
    float currTimeFree = 0;  // seconds since the countdown was last drawn
    DateTime freeVideoCoinTime;
    int freeClaimed = 0;  // 0: the gift can be taken; 2: taken before

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameShop2();
    void OnGameHome();
    void Close();
    void UpdateText();
    void CheckFreeCoin();
    void CheckFreeVideoCoin();
    void Free();
    void Video();
    void VideoAdCallback(const std::string& result);

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    void PlaySound();

    AudioSource* sound_ = nullptr;  // on this object
};

}  // namespace zentrak
