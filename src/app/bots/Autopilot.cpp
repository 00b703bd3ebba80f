/*
 * Plays the ball by pushing finger events into the pointer input, one decision per frame. Drive
 * picks the action from the player's state: wait, press, take hold again or steer. While the ball
 * is held, Steer rebuilds the map around it, runs candidate plans through Evaluate and carries out
 * one frame of the best. The member target_ ties this together: it is the world position the ball
 * is being put at, the start of each simulation and the reference for noticing a lost grip, so it
 * must be shifted whenever the world's origin moves up.
 */
#include "app/bots/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/CameraFollower.h"
#include "playfield/GameTuning.h"
#include "playfield/LevelGenerator.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

constexpr int kHorizon = 48;     // frames looked ahead
// Frames 1 to 12 are checked singly, then twelve blocks of three reach 48. Keep the difference
// from kHorizon a multiple of three, or the last block runs past the horizon.
constexpr int kFineFrames = 12;  // looked at one by one, then every third
constexpr float kFrame = 1.0f / 60;
constexpr float kCoreRadius = 0.275f;  // the core at its largest pulse
constexpr float kFloorRadius = 0.25f;  // at its smallest
constexpr float kHazardMargin = 0.12f;
constexpr float kFloorMargin = 0.1f;
constexpr float kHomeScreenY = -1.5f;  // where the ball rides, relative to the view's centre
constexpr float kScreenMargin = 0.8f;

constexpr float kSpeeds[] = {1.0f, 0.6f, 1.5f, 0.0f, 2.4f, 3.5f};
// At DASH_STEP per frame these flicks carry the ball 1.8 and 3.6 units.
constexpr int kDashes[] = {4, 8};
constexpr float kOffsets[] = {0.0f, -0.3f, 0.3f, -0.55f, 0.55f};

}  // namespace

Autopilot::Autopilot(Scene& scene, PointerInput& input, uint32_t seed)
    : scene_(scene), input_(input), random_(seed) {}

void Autopilot::SetEnabled(bool on) {
    // Lifts the finger first, so the game is not left with a press that nobody will end.
    if (!on && holding_) Release();
    enabled_ = on;
}

// Looks up only what is still missing, so it can be called each frame until the scene is complete.
// Pointers once found are kept without another check, so those objects must live as long as the
// bot drives.
bool Autopilot::Resolve() {
    if (!player_) {
        if (SceneObject* ball = scene_.FindWithTag("Player")) player_ = ball->GetComponent<Player>();
    }
    if (!camera_) {
        camera_ = Services::Find<Camera>();
        if (camera_) follower_ = camera_->Object().GetComponent<CameraFollower>();
    }
    if (!generator_) {
        if (SceneObject* g = scene_.FindByName("LevelGenerator"))
            generator_ = g->GetComponent<LevelGenerator>();
    }
    return player_ && camera_ && follower_ && generator_;
}

// Needs a successful Resolve, as camera_ is used unchecked. Callers set target_ to the same point
// beforehand.
void Autopilot::Press(Vec2 world) {
    input_.Push(FINGER, PointerPhase::Down, camera_->WorldToScreen({world.x, world.y, 0}));
    holding_ = true;
    offFloorNow_ = 0;
}

void Autopilot::MoveTo(Vec2 world) {
    // The finger is held at the player's deltaPosition from the ball, so that offset is added to
    // the wanted ball position. The result is then kept on the canvas.
    const Vec3 finger = Vec3(world, 0) + player_->deltaPosition;
    Vec2 canvas = camera_->WorldToScreen(finger);
    canvas = glm::clamp(canvas, Vec2(0), Vec2(kCanvasWidth - 1, kCanvasHeight - 1));
    input_.Push(FINGER, PointerPhase::Move, canvas);
}

void Autopilot::Release() {
    const Vec3 at = player_ ? player_->Object().Position() : Vec3(0);
    input_.Push(FINGER, PointerPhase::Up, camera_ ? camera_->WorldToScreen(at) : Vec2(0));
    holding_ = false;
}

void Autopilot::Drive() {
    if (!enabled_ || !Resolve()) return;
    // The world's origin moved up with the climb: where the ball is being put moves down with it.
    if (follower_->originY > seenOrigin_) target_.y -= static_cast<float>(follower_->originY - seenOrigin_);
    // Also follows the origin downwards, where target_ is not shifted; the next press sets target_
    // afresh from the ball.
    seenOrigin_ = follower_->originY;
    const auto state = player_->state;
    // Counts the change from PLAY to IDLE, so a loss is counted once however long IDLE lasts.
    if (lastState_ == int(Player::State::PLAY) && state == Player::State::IDLE) {
        ++stats_.losses;
        lostSinceReady_ = true;
    }
    lastState_ = int(state);

    switch (state) {
        case Player::State::IDLE:
            if (holding_) Release();
            // After a loss: decline the continue, leave the result screen.
            if (lostSinceReady_ && ++backTimer_ % 40 == 0) input_.PressBack();
            // Drawn again on each IDLE frame; the last draw is the one PAUSE counts down. A value
            // of 10 presses on the tenth PAUSE frame.
            wait_ = random_.Range(10, 150);
            return;
        case Player::State::PAUSE:
            lostSinceReady_ = false;
            if (holding_) Release();
            if (--wait_ > 0) return;
            ++stats_.runs;
            runFrames_ = 0;
            {
                const Vec3 ball = player_->Object().Position();
                target_ = {ball.x, ball.y};
                Press(target_);
            }
            return;
        case Player::State::PLAY:
            if (!holding_) {  // a continue: take hold again
                const Vec3 ball = player_->Object().Position();
                target_ = {ball.x, ball.y};
                Press(target_);
                return;
            }
            {
                // A press the UI took (a panel still sliding away), or a finger that slipped off
                // the ball: let go and take hold again where the ball is.
                const Vec3 ball = player_->Object().Position();
                // Needs eleven frames in a row more than 0.6 units off; a single close frame
                // starts the count again. After the release, the branch above presses at the ball
                // on the next PLAY frame.
                slipping_ = glm::length(Vec2(ball.x, ball.y) - target_) > 0.6f ? slipping_ + 1 : 0;
                if (slipping_ > 10) {
                    slipping_ = 0;
                    Release();
                    return;
                }
                stats_.bestHeight =
                    std::max(stats_.bestHeight, ball.y + static_cast<float>(follower_->originY));
            }
            ++stats_.heldFrames;
            ++runFrames_;
            Steer();
            return;
    }
}

// The x to aim for at height y, t seconds from now. A moving floor is used only 0.2 inside its
// ends: one 2 units high centred at y 10 serves 9.2 to 10.8. If none fits, the route's x is
// returned.
float Autopilot::TrackX(float y, float t) const {
    const float routeX = map_.RouteX(y);
    if (!map_.InBreak(y)) return routeX;
    // Over a break: ride the moving floor that spans this height.
    for (const auto& e : map_.MovingFloors()) {
        const auto pose = AutopilotMap::Predict(e, t);
        const float half = e.data->shape.size.y / 2;
        if (y >= pose.position.y - half + 0.2f && y <= pose.position.y + half - 0.2f) return pose.position.x;
    }
    return routeX;
}

bool Autopilot::OnFloor(Vec2 p, float t) const {
    if (map_.FloorEdgeDistance(p) <= kFloorRadius - kFloorMargin) return true;
    for (const auto& e : map_.MovingFloors())
        if (AutopilotMap::Distance(e, AutopilotMap::Predict(e, t), p) <= kFloorRadius - kFloorMargin)
            return true;
    return false;
}

bool Autopilot::Clear(Vec2 p, float t) const {
    for (const auto& e : map_.Hazards())
        if (AutopilotMap::Distance(e, AutopilotMap::Predict(e, t), p) <= kCoreRadius + kHazardMargin)
            return false;
    return true;
}

// Simulates a plan against predicted hazards and floors, with the view rising at a steady
// viewSpeed. A failed plan reports the first frame of the block that failed, so trouble found in
// frames 13 to 15 gives 13.
Autopilot::Outcome Autopilot::Evaluate(const Plan& plan, Vec2 start, float viewSpeed, float camY,
                                       float halfHeight) const {
    Vec2 p = start;
    // Starts from the frames already spent off the floor, so replanning each frame does not renew
    // the allowance.
    int offFloor = offFloorNow_;
    for (int k = 1; k <= kHorizon;) {
        const int step = k <= kFineFrames ? 1 : 3;
        for (int s = 0; s < step; ++s) {
            const int frame = k + s;
            // Movement is stepped frame by frame even in blocks of three, which keeps the sideways
            // limit per frame true; only the checks are thinned out.
            const float v = frame <= plan.dashFrames ? DASH_STEP : plan.speed * viewSpeed * kFrame;
            p.y += v;
            const float want = TrackX(p.y, frame * kFrame) + plan.offset;
            p.x += std::clamp(want - p.x, -SIDE_STEP, SIDE_STEP);
        }
        k += step;
        // k has already moved on, so this is the time at the block's end: after frames 13 to 15 it
        // is 15/60 s.
        const float t = (k - 1) * kFrame;
        const float screenY = p.y - (camY + viewSpeed * t);
        if (screenY < -halfHeight + kScreenMargin || screenY > halfHeight - kScreenMargin)
            return {false, k - step};
        if (!Clear(p, t)) return {false, k - step};
        offFloor = OnFloor(p, t) ? 0 : offFloor + step;
        if (offFloor > tuning::kOffLineFrames) return {false, k - step};
    }
    return {true, kHorizon};
}

void Autopilot::Steer() {
    const Vec3 cam = camera_->Object().Position();
    const float halfHeight = camera_->OrthographicSize();
    // The lower bound keeps plans moving upwards even when the view stands still.
    const float viewSpeed = std::max(follower_->speedStart * follower_->speedFactor, 0.1f);
    map_.Rebuild(*generator_, target_.y - 0.5f, target_.y + 5.5f);

    // Checks no hazards or floors: the target slides 0.2 units sideways per frame until the ball
    // is lost.
    if (runLimit_ > 0 && runFrames_ * kFrame > runLimit_) {  // end the run: steer off the line
        target_.x += SIDE_STEP;
        target_.y += viewSpeed * kFrame;
        MoveTo(target_);
        return;
    }

    const float screenY = target_.y - cam.y;
    // At the home height this is 1. Two units below it gives 2, to catch up; two units above gives
    // 0, raised to 0.2.
    const float wanted = std::clamp(1.0f + 0.5f * (kHomeScreenY - screenY), 0.2f, 2.5f);
    Plan best{1, 0, 0};
    float bestCost = 1e9f;
    int bestSurvival = -1;
    bool bestSafe = false;
    auto consider = [&](const Plan& plan, float speedForCost) {
        const Outcome o = Evaluate(plan, target_, viewSpeed, cam.y, halfHeight);
        // The 0.1 for a new offset stops flicker between near-equal plans. At equal speed the ball
        // returns to the middle from 0.55 (0.1375 against 0.1) but stays at 0.3 (0.075 against
        // 0.1).
        float cost = std::fabs(speedForCost - wanted) + 0.25f * std::fabs(plan.offset) +
                     (plan.offset != lastOffset_ ? 0.1f : 0.0f);
        if (plan.speed == 0) cost += 0.6f;  // waiting only when nothing else is safe
        // A safe plan beats any unsafe one, and cost decides among safe ones. With none safe, the
        // longest survivor wins and cost breaks ties. The comparisons are strict, so the earlier
        // plan is kept on a full tie.
        const bool better = o.safe ? (!bestSafe || cost < bestCost)
                                   : (!bestSafe && (o.survived > bestSurvival ||
                                                    (o.survived == bestSurvival && cost < bestCost)));
        if (!better) return;
        best = plan;
        bestCost = cost;
        bestSurvival = o.survived;
        bestSafe = o.safe;
    };
    // The offset in use first; the others only when it is not good enough.
    for (float speed : kSpeeds) consider({speed, 0, lastOffset_}, speed);
    if (!bestSafe || bestCost > 0.35f || lastOffset_ != 0)
        for (float offset : kOffsets)
            if (offset != lastOffset_)
                for (float speed : kSpeeds) consider({speed, 0, offset}, speed);
    // A flick only when riding along is not safe (a break ahead, or something to outrun).
    if (!bestSafe || best.speed == 0)
        for (float offset : kOffsets)
            for (int dash : kDashes) consider({1, dash, offset}, 3.0f);
    lastOffset_ = best.offset;

    // Only the plan's first frame is carried out, using the same step as Evaluate; the next frame
    // plans again, so a dash goes on only while it is still chosen.
    const float v = best.dashFrames > 0 ? DASH_STEP : best.speed * viewSpeed * kFrame;
    target_.y += v;
    const float want = TrackX(target_.y, kFrame) + best.offset;
    target_.x += std::clamp(want - target_.x, -SIDE_STEP, SIDE_STEP);
    // Judged at the target on the map, not at the ball's actual position, and carried into the
    // next frame's Evaluate.
    offFloorNow_ = OnFloor(target_, kFrame) ? 0 : offFloorNow_ + 1;
    MoveTo(target_);
}

std::string Autopilot::Summary() const {
    char text[160];
    std::snprintf(text, sizeof text, "autopilot: %d runs, %d lost, %.1f s held, best height %.1f",
                  stats_.runs, stats_.losses, stats_.heldFrames * kFrame, stats_.bestHeight);
    return text;
}

}  // namespace zentrak
