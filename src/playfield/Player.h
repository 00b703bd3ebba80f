#pragma once
// Player: the ball. A finger on the ball drags it (keeping the offset it had to the finger), so it
// climbs with the scrolling view; the first touch in Ready starts a run. The finger that took the
// ball keeps it until that finger lifts, however fast it moves: its reports are not picked again,
// since a quick flick leaves the ball behind the pick disc in one frame and the run would go on
// scrolling and scoring with a ball nobody steers. Other fingers never take it from that finger,
// and only that finger's lift (or cancel) pauses the run. It collects coins, spends
// a shield on an obstacle and a wing on a gap or after too long off the floor, and is lost when it
// has neither. It shows a looping hand hint during the first launches.
//
// Per frame: the touch service reports the held finger (placing `position`), the physics step
// reports the core's contacts, then Update applies the loss rules. The off-floor allowance counts
// frames: the fourth frame in a row without floor loses the ball (or spends a wing).

#include "platform/audio/AudioClip.h"
#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class AudioSource;
class Collider2D;
class Renderer2D;
class SceneObject;
struct TouchReport;

class Player : public ComponentOf<Player> {
public:
    enum class State { IDLE = 0, PLAY = 1, PAUSE = 2 };

    // References, set in the scene.
    SceneObject* playerCore = nullptr;
    SceneObject* playerShell = nullptr;
    SceneObject* playerEffect0 = nullptr;
    SceneObject* playerEffect1 = nullptr;
    SceneObject* playerHand = nullptr;
    SceneObject* playerTxt1 = nullptr;
    SceneObject* playerTxt2 = nullptr;
    AudioClip soundHit, soundLost, soundShield, soundWing, soundCoin, soundStayonline;
    // Looked up when created.
    AudioSource* sound = nullptr;
    Renderer2D* playerShellRenderer = nullptr;
    Renderer2D* playerCoreRenderer = nullptr;

    State state = State::IDLE;
    int shield = 0;
    int wing = 0;
    bool floorOn = true;
    bool emptyOn = false;
    bool obstacleOn = false;
    int exitBuffer = 0;
    Vec3 deltaPosition{0, 0, 0};
    int fingerIndex = 0;
    bool holding = false;  // fingerIndex took the ball and is still down
    Vec3 position{0, -1.5f, 0};
    bool playStayonlineSound = false;

    static constexpr Color shellColor0 = Color::FromBytes(180, 255, 220, 200);
    static constexpr Color shellColor1 = Color::FromBytes(180, 255, 255, 200);
    static constexpr Color coreColor0 = Color::FromBytes(36, 230, 142, 255);
    static constexpr Color coreColor1 = Color::FromBytes(36, 225, 255, 255);

    const Vec3 PlayerHandLPos{0.18f, -0.38f, 0};
    const Vec3 PlayerHandLPosTo1{0.14f, -0.32f, 0};
    const Vec3 PlayerHandLPosTo2{0.14f, 0.3f, 0};
    const Vec3 PlayerHandLScale{1, 1, 1};
    const Vec3 PlayerHandLScaleTo{0.8f, 0.8f, 1};
    const Vec3 PlayerTxtScale{0, 0, 0};

    // Where a run (and a continue) puts the ball.
    static constexpr Vec3 START_POSITION{0, -1.5f, 0};
    // How far in front of the camera touch points are taken.
    static constexpr float TOUCH_DEPTH = 10;

    Player() = default;
    Player(const Player& other) = default;

    void Awake() override;
    void Update() override;

    void OnGameHome();
    void OnGameReady();
    void OnGameStart();
    void OnGameContinue();
    void OnGameOver();
    void OnGameShop();
    void OnGameShop2();
    void OnGameBonus();
    void OnGameExit();
    void OnGameResume();
    void OnGameHelp();
    // The world's origin moved up: the ball (and where the finger puts it) moves down as much.
    void OnWorldShift(int units);

    void On_TouchStart(const TouchReport& gesture);
    void On_TouchDown(const TouchReport& gesture);
    void On_TouchUp(const TouchReport& gesture);

    void TriggerEnter2D(Collider2D& other);
    void TriggerStay2D(Collider2D& other);
    void TriggerExit2D(Collider2D& other);

    void Init();
    void StartBreathing();
    void PlayIntroAnime();
    void PauseIntroAnime();
    void ResumeIntroAnime();

private:
    // Raises GameOver; what its listeners store (the items left, the best score) is stored whole.
    void Lose();
    void Play(const AudioClip& clip);
    void SetShellColor(const Color& c);
    void SetCoreColor(const Color& c);
    void ShowWingLook(bool withWing);
    void SetHintActive(bool on);
    bool IsBall(const TouchReport& gesture) const;
};

}  // namespace zentrak
