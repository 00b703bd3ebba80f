#pragma once
// CameraFollower: the game's orthographic camera. While the ball is held the view scrolls upward
// at the run's speed (eased in and out), follows the ball sideways with a lag, zooms in slightly,
// and every ten seconds of held play fades the background and the gradient overlay to the next of
// eight colour bands. It shakes when a shield or wing is spent and when the ball is lost.
// Runs in LateUpdate, after the ball has been placed.
//
// World origin: 32-bit coordinates lose the ball's place after hours of climbing (at y = 20,000 a
// float steps by 0.002, and drawing multiplies that by a hundred pixels a unit). Each time the
// view has climbed SHIFT_AT, at the end of its move (every component has moved for the step), it
// raises WorldShift(SHIFT_AT): the view, the ball and the pieces all move down by that many whole
// units. SHIFT_AT is a power of two and everything it moves lies within a few dozen units of the
// view, so each move is exact: nothing changes place relative to anything else, and a climb
// shorter than SHIFT_AT (ten minutes at the starting speed) never moves the origin at all.

#include <cstdint>

#include "platform/base/Component.h"
#include "platform/base/Math.h"
#include "playfield/GameTuning.h"

namespace zentrak {

class Camera;
class Renderer2D;
class SceneObject;

class CameraFollower : public ComponentOf<CameraFollower> {
public:
    enum class State { IDLE = 0, PLAY = 1, PAUSE = 2 };

    SceneObject* target = nullptr;    // the ball, followed in x
    SceneObject* gradient = nullptr;  // overlay sprite whose colour is faded
    Camera* cameraMain = nullptr;
    Renderer2D* gradientSpriteRenderer = nullptr;

    static constexpr int SHIFT_AT = 1024;  // world units; a power of two (see above)

    State state = State::IDLE;
    float speed = 0;
    float speedStart = tuning::kViewSpeed;
    float speedFactor = 1;
    float speedTarget = 0;
    float speedEasing = tuning::kSpeedEaseIn;
    float cameraSizeTo = 0;
    float temp = 0;
    Vec3 position{0, 0, 0};
    float currTime2 = 0;
    bool changedColor[tuning::kBandCount] = {};  // changedColor0 .. changedColor7
    int64_t originY = 0;  // how far the origin has moved up in this run: the climb is originY + y

    void Awake() override;
    void LateUpdate() override;

    void OnGameHome();
    void OnGameContinue();
    void OnGameOver();
    void OnLevelShieldDeplete(SceneObject* go);
    void OnLevelWingDeplete(SceneObject* go);
    void OnPlayerTouchStart();
    void OnPlayerTouchUp();
    void OnFreshLevel();
    void OnWorldShift(int units);

    void Init();
    void Init2();
    void updateColor(Color color);
    void updateColor2(Color color);

private:
    void Shake(Vec3 axis, float degrees, float duration);
    void Fade(int from, int to);
};

}  // namespace zentrak
