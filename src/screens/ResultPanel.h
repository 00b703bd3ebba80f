#pragma once
// ResultPanel: the end of a run. It books the run's coins into the total, slides up, counts the
// score, best score and coins up from zero, and grants the daily offer when the run met its
// score. From here the player returns home, shares the game or opens the maker's pages.
//
// Timeline after GameResult: data and labels at 0.2 s, slide-in 0.7 s to 1.1 s, count-ups 0.8 s to
// 1.6 s, the offer check at 1.6 s. The count-ups run on when the screen is left early.

#include <string>

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class Button;

class ResultPanel : public ComponentOf<ResultPanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    RectTransform* mainPanel = nullptr;
    Label* bestscoreText = nullptr;
    Label* scoreText = nullptr;
    Label* coinText = nullptr;
    Label* retryText = nullptr;
    Label* moreText = nullptr;
    Button* retryButton = nullptr;
    Button* shareButton = nullptr;
    Button* fbButton = nullptr;
    Button* twitterButton = nullptr;
    Button* moreButton = nullptr;
    Button* closeButton = nullptr;

    std::string scoreStr;
    std::string bestscoreStr;

    void InitData();
    void UpdateText();
    void UpdateScore(float v);
    void UpdateBestScore(float v);
    void UpdateCoin(float v);
    void CheckBonusScore();

    void Retry();
    void Close();
    void Share();
    void Fb();
    void Twitter();
    void More();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameResult();
    void OnGameHome();
    void OnGameContinue();

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    void OpenUrl(std::string_view url);
};

}  // namespace zentrak
