#pragma once
// HomePanel: the screen shown whenever the game returns home: logo, best score, the row of
// controls (sound, music, upgrade shop, coin shop, daily bonus, leaderboard, help). After its
// slide-in it either opens a new bonus offer or makes the ball ready; the back key opens the exit
// dialog. It slides out when a run starts, a shop opens or the help page opens.

#include "screens/Panel.h"

namespace zentrak {

class SceneObject;

class Button;
class ILeaderboard;
class Toggle;

class HomePanel : public ComponentOf<HomePanel, Panel> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    // The two rows of round buttons (110 px, 24 px apart) and where their panel rests: its
    // bottom edge above the canvas's bottom, clear of the ball's start above it.
    static constexpr float BUTTON_PANEL_HEIGHT = 244;
    static constexpr Vec2 BUTTONS_REST{0, 110};

    RectTransform* logo = nullptr;
    RectTransform* buttonPanel = nullptr;
    Label* bestscoreText = nullptr;
    Toggle* soundToggle = nullptr;
    Toggle* musicToggle = nullptr;
    Button* shopButton = nullptr;
    Button* shop2Button = nullptr;
    Button* leaderboardButton = nullptr;
    Button* bonusButton = nullptr;
    Button* helpButton = nullptr;  // slides home out; the scene also opens the help page with it
    // Written by the level operations; the home screen has no level arrows.
    Label* levelText = nullptr;

    bool isPopup = false;  // the bonus screen or the exit dialog is open over home
    bool isStart = false;  // the game-start report was sent

    void UpdateText();
    void CheckBonus();

    void ChangeSound(bool isOn);
    void ChangeMusic(bool isOn);
    void Shop();
    void Shop2();
    void Leaderboard();
    void Bonus();
    void Help();
    void NextLevel();
    void PrevLevel();
    void Share();
    void TrackGameStart();
    void OnPlayerConnected();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameHome();
    void OnGameStart();
    void OnGameBonus();
    void OnGameExit();
    void OnGameResume();

private:
    Transit Transition() const override;
    void EnableButtons(bool enabled) override;
    void OnTransInStart() override;
    void OnTransInEnd() override;
    void OnTransOutStart() override;
    void SubmitBestScore(ILeaderboard& board);
    void SubmitAndShowLeaderboard();
};

}  // namespace zentrak
