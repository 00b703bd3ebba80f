#pragma once
// GamePanel: the score of the running game. It counts a point per interval while the ball is
// held, counts the coins picked up, and at the loss of the ball reports score and coins and decides
// what comes next: a continue for coins, a continue for a video, or the result.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class GamePanel : public ComponentOf<GamePanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    enum class State { IDLE = 0, PLAY = 1 };

    Label* scoreText = nullptr;

    State state = State::IDLE;
    int score = 0;
    int scoreExtra = 0;              // head start of the score level
    int coin = 0;                    // coins picked up in this run, continues included
    float timeToUpdateScore = 1.0f;  // seconds per point
    float currTime = 0;
    bool isContinued = false;

    void setScore(int value);

    void Awake() override;
    void Update() override;

    void OnGameHome();
    void OnGameStart();
    void OnGameContinue();
    void OnGameOver();
    void OnLevelCoinCollect(SceneObject* go);
    void OnPlayerTouchStart();
    void OnPlayerTouchUp();
};

}  // namespace zentrak
