/*
 * Drives the camera during a run: it climbs, follows a target sideways, eases its zoom and fades
 * the background through colour bands. The event handlers mostly set targets and a state, and
 * LateUpdate moves the current values towards them frame by frame. PLAY runs everything, PAUSE
 * lets the climb coast while the colour clock stands still, and IDLE leaves only the zoom easing.
 * When the camera gets high enough it asks the hub for a world shift, and OnWorldShift lowers it
 * by the units it receives.
 */
#include "playfield/CameraFollower.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenService.h"
#include "playfield/LevelGenerator.h"

namespace zentrak {

void CameraFollower::Awake() {
    cameraMain = Object().GetComponent<Camera>();
    if (gradient) gradientSpriteRenderer = gradient->GetComponentInChildren<Renderer2D>(true);
    Subscribe<&CameraFollower::OnGameHome>(Hub().OnGameHome);
    Subscribe<&CameraFollower::OnGameContinue>(Hub().OnGameContinue);
    Subscribe<&CameraFollower::OnGameOver>(Hub().OnGameOver);
    Subscribe<&CameraFollower::OnLevelShieldDeplete>(Hub().OnLevelShieldDeplete);
    Subscribe<&CameraFollower::OnLevelWingDeplete>(Hub().OnLevelWingDeplete);
    Subscribe<&CameraFollower::OnPlayerTouchStart>(Hub().OnPlayerTouchStart);
    Subscribe<&CameraFollower::OnPlayerTouchUp>(Hub().OnPlayerTouchUp);
    Subscribe<&CameraFollower::OnFreshLevel>(Hub().OnFreshLevel);
    Subscribe<&CameraFollower::OnWorldShift>(Hub().OnWorldShift);
}

// The zoom and the tilt decide where a touch lands: a run starts from the home view exactly,
// not from what is left of the last run's zoom or a shake's last fraction of a degree.
void CameraFollower::OnFreshLevel() {
    // Jumps to the zoom target instead of easing, so cameraSizeTo must already hold the home value
    // that Init2 sets.
    if (cameraMain) cameraMain->SetOrthographicSize(cameraSizeTo);
    Object().SetRotation(Quat(1, 0, 0, 0));
}

void CameraFollower::LateUpdate() {
    const float dt = DeltaTime();
    if (cameraMain) {
        temp = cameraMain->OrthographicSize();
        if (cameraSizeTo != temp)
            cameraMain->SetOrthographicSize(Lerp(temp, cameraSizeTo, dt * tuning::kZoomEasing));
    }
    // The zoom has been eased above this return, so it still settles while the climb is stopped.
    if (state == State::IDLE) return;
    // Covers a share of the remaining gap each frame: with a share of 0.1 and a target of 10, the
    // speed goes from 0 to 1, then to 1.9.
    speed = Lerp(speed, speedTarget, speedEasing * dt);
    const Vec3 now = Object().Position();
    const float x = target ? Lerp(now.x, target->Position().x, dt * tuning::kFollowX) : now.x;
    position = {x, now.y + speed * dt, -10};
    // Stored before the shift is requested, because OnWorldShift starts from the object's
    // position.
    Object().SetPosition(position);
    if (position.y >= SHIFT_AT) Hub().WorldShift(SHIFT_AT);
    if (state == State::PAUSE) return;

    currTime2 += dt;
    // Band N starts after 10·N seconds (strictly more); one fade per frame at most; at 90 s the
    // cycle restarts with band 0 already showing.
    for (int band = 1; band <= tuning::kBandCount; ++band) {
        // The last band wraps to index 0, so its fade leads back to the first colours. With
        // 10-second bands, at 20.1 s flag 1 is already set, so band 2 sets flag 2 and fades from
        // colours 1 to 2.
        const int flag = band % tuning::kBandCount;
        if (currTime2 > tuning::kBandSeconds * band && !changedColor[flag]) {
            changedColor[flag] = true;
            Fade(band - 1, flag);
            return;
        }
    }
    // Reached only on a frame that started no fade, so clearing the flags cannot cut in ahead of a
    // band that is due.
    if (currTime2 > tuning::kBandCycleSeconds) {
        for (bool& f : changedColor) f = false;
        currTime2 = 0;
    }
}

void CameraFollower::Fade(int from, int to) {
    TweenService* tweens = Find<TweenService>();
    if (!tweens) return;
    using namespace tuning;
    // Both fades start from the table's colour, not the one on screen. They are registered on this
    // object, which lets Init cancel them.
    tweens
        ->Value(&Object(), kBandBackground[from], kBandBackground[to], kBandFadeSeconds,
                [this](Color c) { updateColor(c); })
        .SetEase(Ease::OutQuad);
    tweens
        ->Value(&Object(), kBandOverlay[from], kBandOverlay[to], kBandFadeSeconds,
                [this](Color c) { updateColor2(c); })
        .SetEase(Ease::OutQuad);
}

void CameraFollower::Shake(Vec3 axis, float degrees, float duration) {
    if (TweenService* tweens = Find<TweenService>())
        tweens->RotateAroundLocal(Object(), axis, degrees, duration)
            .SetCurve(AnimationCurve::Shake())
            .SetRepeat(2);
}

void CameraFollower::updateColor(Color color) {
    if (cameraMain) cameraMain->SetBackgroundColor(color);
}

void CameraFollower::updateColor2(Color color) {
    if (gradientSpriteRenderer) gradientSpriteRenderer->SetColor(color);
}

void CameraFollower::OnWorldShift(int units) {
    position = Object().Position() - Vec3(0, static_cast<float>(units), 0);
    Object().SetPosition(position);
    // Keeps the total height recoverable: a camera at 1003 shifted by 1000 goes to 3 while originY
    // grows by 1000, so their sum stays the same.
    originY += units;
}

// The reset shared by a new game and a continued one. It leaves the colours and their clock alone,
// so a continued run resumes in the same band. Without level data the previous speedFactor stays.
void CameraFollower::Init2() {
    if (const PowerupData* level = Data().GetCurrentSpeedLevelData()) speedFactor = level->factor;
    cameraSizeTo = tuning::kViewHalfHeight;
    // Leaving play does not clear the speed, so without this the next touch would start at the old
    // one.
    speed = 0;
    speedTarget = 0;
    position = {0, 0, -10};
    Object().SetPosition(position);
    originY = 0;
}

void CameraFollower::Init() {
    Init2();
    updateColor2(tuning::kBandOverlay[0]);
    updateColor(tuning::kBandBackground[0]);
    currTime2 = 0;
    for (bool& f : changedColor) f = false;
    // A fade left from the last run would otherwise go on overwriting the colours just set.
    if (TweenService* tweens = Find<TweenService>()) tweens->Cancel(Object());
}

void CameraFollower::OnGameHome() {
    Init();
    state = State::IDLE;
}

void CameraFollower::OnGameContinue() {
    Init2();
    state = State::IDLE;
}

void CameraFollower::OnGameOver() {
    Shake({1, 0, 0}, 0.5f, 0.12f);
    state = State::IDLE;
}

void CameraFollower::OnLevelShieldDeplete(SceneObject*) {
    Shake({1, 0, 0}, 0.3f, 0.1f);
}
void CameraFollower::OnLevelWingDeplete(SceneObject*) {
    Shake({-1, 0, 0}, 0.3f, 0.1f);
}

void CameraFollower::OnPlayerTouchStart() {
    cameraSizeTo = tuning::kHeldHalfHeight;
    // Only the target changes here; LateUpdate brings the speed up to it. speedFactor was read in
    // Init2, so a different level counts from the next reset.
    speedTarget = speedStart * speedFactor;
    speedEasing = tuning::kSpeedEaseIn;
    state = State::PLAY;
}

void CameraFollower::OnPlayerTouchUp() {
    cameraSizeTo = tuning::kViewHalfHeight;
    speedTarget = 0;
    speedEasing = tuning::kSpeedEaseOut;
    // PAUSE rather than IDLE, so the camera slows to a stop instead of halting at once.
    state = State::PAUSE;
}

}  // namespace zentrak
