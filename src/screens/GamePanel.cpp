/*
 * Keeps score while a run is played and picks the screen that follows it. Touch events switch
 * between IDLE and PLAY, and Update adds points only in PLAY. OnGameOver reports the figures and
 * chooses between the offers and the result; a continue then resumes with score and coins
 * untouched, while a new start or a return home clears them.
 */
#include "screens/GamePanel.h"

#include <sstream>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"

namespace zentrak {

void GamePanel::Awake() {
    Subscribe<&GamePanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&GamePanel::OnGameStart>(Hub().OnGameStart);
    Subscribe<&GamePanel::OnGameContinue>(Hub().OnGameContinue);
    Subscribe<&GamePanel::OnGameOver>(Hub().OnGameOver);
    Subscribe<&GamePanel::OnLevelCoinCollect>(Hub().OnLevelCoinCollect);
    Subscribe<&GamePanel::OnPlayerTouchStart>(Hub().OnPlayerTouchStart);
    Subscribe<&GamePanel::OnPlayerTouchUp>(Hub().OnPlayerTouchUp);
}

void GamePanel::setScore(int value) {
    SetText(scoreText, std::to_string(value));
}

void GamePanel::OnGameStart() {
    Activate();
    const GameData& data = Data();
    // Higher levels score faster: level 50 gives 0.25 - 0.06 = 0.19 seconds per point. From level
    // 125 on the lower bound of 0.1 holds.
    timeToUpdateScore = 0.25f + static_cast<float>(data.GetLevel()) * -0.0012f;
    if (timeToUpdateScore < 0.1f) timeToUpdateScore = 0.1f;
    std::ostringstream line;
    line << "timeToUpdateScore: " << timeToUpdateScore;
    Log::Write(line.str());
    currTime = 0;
    score = 0;
    coin = 0;
    const PowerupData* level = data.GetCurrentScoreLevelData();
    // The fraction of the factor is cut off, and without a score level there is no head start.
    scoreExtra = level ? static_cast<int>(level->factor) : 0;
    score += scoreExtra;
    setScore(score);
    state = State::IDLE;
}

void GamePanel::OnPlayerTouchStart() {
    state = State::PLAY;
}

void GamePanel::OnPlayerTouchUp() {
    // Letting go loses the part of the interval already held; the next touch has to earn a full
    // one.
    currTime = 0;
    state = State::IDLE;
}

void GamePanel::Update() {
    if (state != State::PLAY) return;
    currTime += DeltaTime();
    if (currTime >= timeToUpdateScore) {
        currTime = 0;  // the excess is dropped: at most one point per frame
        ++score;
        setScore(score);
    }
}

void GamePanel::OnLevelCoinCollect(SceneObject*) {
    ++coin;
}

void GamePanel::OnGameOver() {
    state = State::IDLE;
    const GameData& data = Data();
    const int total = data.GetTotalCoin();
    const int price = data.GetContinueCoin();
    // Sent at each loss of the ball, so after a continue they go out again, with the totals of the
    // whole run and not just of its second part.
    Hub().BestScore(score);
    Hub().CurCoinSet(coin);
    // The head start does not count towards the offer. A score of 130 with a head start of 50 is
    // compared as 80, and it must exceed the threshold: 80 against 80 gets no offer.
    if (!isContinued && score - scoreExtra > data.GetContinueScore()) {
        if (total >= price) {
            Hub().GameContinueCoin();
        } else {
            Hub().GameContinueVideo();
        }
    } else {
        Hub().GameResult();
    }
}

void GamePanel::OnGameContinue() {
    Activate();
    isContinued = true;
    state = State::IDLE;
}

void GamePanel::OnGameHome() {
    Deactivate();
    currTime = 0;
    score = 0;
    coin = 0;
    setScore(0);
    // Cleared here and not in OnGameStart, so the next offer depends on passing through home.
    isContinued = false;
    state = State::IDLE;
}

void GamePanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "GamePanel");
    GamePanel& panel = root.AddComponent<GamePanel>();
    panel.scoreText = &Shadowed(
        F::Text(root, "scoreText", TOP, {560, 150}, {0, -70}, 120, FontRole::Display, UiColors::WHITE));
    panel.scoreText->SetText("0");
}

}  // namespace zentrak
