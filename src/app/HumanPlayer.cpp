#include "app/HumanPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelObject.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kHorizon = 42;            // frames imagined ahead
constexpr int kFineFrames = 18;         // imagined one by one, then every third
constexpr int kDecisionFrames = 3;      // a new decision every 50 ms
constexpr int kOffFloorFrames = 3;      // the fourth frame off the floor loses the ball
constexpr float kCoreRadius = 0.275f;   // the core at its largest pulse
constexpr float kFloorRadius = 0.25f;   // at its smallest
constexpr float kHazardMargin = 0.15f;  // room kept from a gap or obstacle, world units
constexpr float kComfortRoom = 0.35f;   // less room than this is worth a detour
constexpr float kMaxRoom = 10.0f;
constexpr float kFloorMargin = 0.03f;
constexpr float kOffFloorCost = 0.15f;  // per frame off the floor: a quick crossing beats a slow one
// A moving element, whose way it cannot tell, could be anywhere it can get to: as far as it moves in
// kCautionTime now, and further the further ahead the player looks.
constexpr float kCautionTime = 0.25f;
constexpr float kCautionGrowth = 0.5f;
constexpr float kMaxCaution = 1.2f;
constexpr float kHomeScreenY = -1.5f;  // where the ball rides, relative to the view's centre
constexpr float kScreenMargin = 0.8f;
constexpr float kSteer = 6.0f;          // sideways: how quickly an offset from the aim is closed, per second
constexpr float kLookAhead = 0.25f;     // the finger aims at the line this far above the ball
constexpr float kCameraFollow = 0.8f;   // the view's sideways lag (per second), as it looks
constexpr float kAimSpread = 0.05f;     // aim error sideways, world units
constexpr float kAimRiseSpread = 0.3f;  // and of the upward speed, world units per second
constexpr float kAimTime = 0.4f;        // how long an aim error lasts, seconds
constexpr float kPressMiss = 0.15f;     // how far from the ball's centre the finger lands
constexpr float kSlip = 0.3f;           // the ball this far from where the finger put it: it slipped

struct Rise {
    float speed;  // of the finger up the glass
    int frames;   // before riding with the view again
};
constexpr Rise kRises[] = {
    {0, kHorizon}, {-0.9f, kHorizon}, {-1.7f, kHorizon}, {2.5f, kHorizon}, {12, 6}, {12, 12}, {6, 12}};
constexpr float kOffsets[] = {0.0f, -0.2f, 0.2f, -0.4f, 0.4f};

Vec2 ClampLength(Vec2 v, float most) {
    const float length = glm::length(v);
    return length > most ? v * (most / length) : v;
}

// How far a point of the shape can travel when it turns by one radian.
float TurnReach(const PieceShape& s) {
    switch (s.kind) {
        case PieceShapeKind::Circle:
            return 0;
        case PieceShapeKind::Box:
            return glm::length(s.size) / 2;
        case PieceShapeKind::Cross:
            return s.size.x / 2;
    }
    return 0;
}

const AutopilotMap::Pose* Find(const auto& picture, const SceneObject* object) {
    for (int i = 0; i < picture.count; ++i)
        if (picture.seen[i].object == object) return &picture.seen[i].pose;
    return nullptr;
}

}  // namespace

HumanPlayer::HumanPlayer(Scene& scene, PointerInput& input, uint32_t seed)
    : scene_(scene), input_(input), random_(seed) {
    const float reaction = MIN_REACTION + (MAX_REACTION - MIN_REACTION) * random_.Value();
    reactionFrames_ = static_cast<int>(std::lround(reaction / kFrame));
    wait_ = reactionFrames_ + random_.Range(6, 30);
    hazards_.reserve(kMaxSeen);
    floors_.reserve(kMaxSeen);
}

float HumanPlayer::ReactionTime() const {
    return reactionFrames_ * kFrame;
}

bool HumanPlayer::Resolve() {
    if (!player_) {
        if (SceneObject* ball = scene_.FindWithTag("Player")) player_ = ball->GetComponent<Player>();
    }
    if (!camera_) camera_ = Services::Find<Camera>();
    if (!generator_) {
        if (SceneObject* g = scene_.FindByName("LevelGenerator"))
            generator_ = g->GetComponent<LevelGenerator>();
    }
    return player_ && camera_ && generator_;
}

void HumanPlayer::Look(Vec2 camera, float halfHeight) {
    map_.Rebuild(*generator_, camera.y - halfHeight - 1, camera.y + halfHeight + 1);
    Picture& picture = pictures_[looks_ % kHistory];
    ++looks_;
    picture.count = 0;
    const Vec2 half{halfHeight * kCanvasWidth / kCanvasHeight, halfHeight};
    for (const auto* list : {&map_.Hazards(), &map_.MovingFloors()}) {
        for (const auto& e : *list) {
            const Vec2 from = glm::abs(e.now.position - camera);
            const float size = e.data->shape.kind == PieceShapeKind::Circle
                                   ? e.data->shape.radius
                                   : glm::length(e.data->shape.size) / 2;
            if (from.x > half.x + size || from.y > half.y + size || picture.count == kMaxSeen) continue;
            picture.seen[picture.count++] = {e.object, e.now};
        }
    }
}

const HumanPlayer::Picture* HumanPlayer::Remembered(int framesAgo) const {
    if (framesAgo >= kHistory || framesAgo >= looks_) return nullptr;
    return &pictures_[(looks_ - 1 - framesAgo) % kHistory];
}

void HumanPlayer::See() {
    hazards_.clear();
    floors_.clear();
    const Picture* then = Remembered(reactionFrames_);
    if (!then) return;
    const Picture* before = Remembered(reactionFrames_ + kMotionFrames);
    for (const auto* list : {&map_.Hazards(), &map_.MovingFloors()}) {
        for (const auto& e : *list) {
            const AutopilotMap::Pose* pose = Find(*then, e.object);
            if (!pose) continue;  // not in view yet, as far as the eye knows
            float speed = 0;
            if (const AutopilotMap::Pose* earlier = before ? Find(*before, e.object) : nullptr) {
                const float turn =
                    std::remainder(pose->angle - earlier->angle, 360.0f) * LevelObject::DEG_TO_RAD;
                const float travel = glm::length(pose->position - earlier->position) +
                                     std::fabs(turn) * TurnReach(e.data->shape);
                speed = travel / (kMotionFrames * kFrame);
            }
            (e.floor ? floors_ : hazards_).push_back({&e, *pose, speed});
        }
    }
}

float HumanPlayer::TrackX(float y) const {
    if (map_.InBreak(y)) {  // over a break: ride the moving floor that spans this height
        for (const Sighting& s : floors_) {
            const float half = s.element->data->shape.size.y / 2;
            if (y >= s.pose.position.y - half + 0.2f && y <= s.pose.position.y + half - 0.2f)
                return s.pose.position.x;
        }
    }
    return map_.RouteX(y);
}

bool HumanPlayer::OnFloor(Vec2 p) const {
    if (map_.FloorEdgeDistance(p) <= kFloorRadius - kFloorMargin) return true;
    for (const Sighting& s : floors_)
        if (AutopilotMap::Distance(*s.element, s.pose, p) + s.speed * kCautionTime <=
            kFloorRadius - kFloorMargin)
            return true;
    return false;
}

float HumanPlayer::Room(Vec2 p, float t) const {
    float room = kMaxRoom;
    for (const Sighting& s : hazards_) {
        const float caution = std::min(s.speed * (kCautionTime + kCautionGrowth * t), kMaxCaution);
        room = std::min(room, AutopilotMap::Distance(*s.element, s.pose, p) - kCoreRadius - caution);
    }
    return room;
}

void HumanPlayer::Move(const Plan& plan, Motion& m, float aimX, float aimRise) const {
    const float wantX = TrackX(m.ball.y + kLookAhead) + plan.offset + aimX;
    const float worldX = std::clamp((wantX - m.ball.x) * kSteer, -MAX_SPEED, MAX_SPEED);
    const float cameraX = (m.ball.x - m.cameraX) * kCameraFollow;
    const Vec2 want{worldX - cameraX, plan.rise + aimRise};
    m.finger = ClampLength(m.finger + ClampLength(want - m.finger, MAX_ACCEL * kFrame), MAX_SPEED);
    m.ball += (m.finger + Vec2(cameraX, cameraRise_)) * kFrame;
    m.cameraX += (m.ball.x - m.cameraX) * kCameraFollow * kFrame;
    m.screenY += m.finger.y * kFrame;
}

HumanPlayer::Outcome HumanPlayer::Imagine(const Plan& plan, Motion m) const {
    const float halfHeight = camera_->OrthographicSize();
    Outcome o{kHorizon, kMaxRoom, offFloor_};
    int offFloor = offFloor_;
    for (int k = 1; k <= kHorizon;) {
        const int step = k <= kFineFrames ? 1 : 3;
        for (int s = 0; s < step; ++s) Move({k + s <= plan.frames ? plan.rise : 0, plan.offset, 0}, m, 0, 0);
        k += step;
        o.room = std::min(o.room, Room(m.ball, (k - 1) * kFrame));
        offFloor = OnFloor(m.ball) ? 0 : offFloor + step;
        o.offFloor = std::max(o.offFloor, offFloor);
        if (m.screenY < -halfHeight + kScreenMargin || m.screenY > halfHeight - kScreenMargin ||
            o.room <= kHazardMargin || offFloor > kOffFloorFrames) {
            o.frames = k - step;
            return o;
        }
    }
    return o;
}

void HumanPlayer::Decide(const Motion& now) {
    const float want = std::clamp(1.5f * (kHomeScreenY - now.screenY), -1.7f, 2.5f);
    Plan best = plan_;
    float bestCost = 1e9f;
    Outcome bestOutcome{-1, 0, 0};
    auto consider = [&](const Rise& rise, float offset) {
        const Plan plan{rise.speed, offset, rise.frames};
        const Outcome o = Imagine(plan, now);
        const float meanRise = rise.speed * rise.frames / kHorizon;
        const bool same = plan.rise == plan_.rise && plan.offset == plan_.offset;
        // Closest to riding along at the middle of the line, with room to spare from what is near.
        const float cost = 0.3f * std::fabs(meanRise - want) + 0.8f * std::fabs(offset) +
                           (same ? 0.0f : 0.1f) + std::max(0.0f, kComfortRoom - o.room) +
                           kOffFloorCost * o.offFloor;
        // Better: safe and cheaper; or, while nothing is safe, safe longer, or as long with more room.
        const bool better = o.frames != bestOutcome.frames ? o.frames > bestOutcome.frames
                            : o.frames < kHorizon && o.room != bestOutcome.room ? o.room > bestOutcome.room
                                                                                : cost < bestCost;
        if (!better) return;
        best = plan;
        bestCost = cost;
        bestOutcome = o;
    };
    // The side in use first; the others only when it is not good enough.
    for (const Rise& rise : kRises) consider(rise, plan_.offset);
    if (bestOutcome.frames < kHorizon || bestCost > 0.4f || plan_.offset != 0)
        for (float offset : kOffsets)
            if (offset != plan_.offset)
                for (const Rise& rise : kRises) consider(rise, offset);
    plan_ = best;
}

void HumanPlayer::Press() {
    const Vec3 ball = player_->Object().Position();
    const Vec3 view = camera_->Object().Position();
    const float turn = 2 * 3.14159265f * random_.Value();
    grip_ = kPressMiss * std::sqrt(random_.Value()) * Vec2(std::cos(turn), std::sin(turn));
    const Vec2 at = Vec2(ball.x, ball.y) + grip_;
    input_.Push(FINGER, PointerPhase::Down, camera_->WorldToScreen({at, 0}));
    finger_ = at - Vec2(view.x, view.y);
    velocity_ = {0, 0};
    expected_ = {ball.x, ball.y};
    lastCamera_ = {view.x, view.y};
    pressed_ = true;
}

void HumanPlayer::Release() {
    const Vec3 view = camera_->Object().Position();
    input_.Push(FINGER, PointerPhase::Up, camera_->WorldToScreen({Vec2(view.x, view.y) + finger_, 0}));
}

void HumanPlayer::Drive() {
    if (finished_ || !Resolve()) return;
    const Vec3 view3 = camera_->Object().Position();
    const Vec2 view{view3.x, view3.y};
    Look(view, camera_->OrthographicSize());
    switch (player_->state) {
        case Player::State::IDLE:
            if (pressed_) {  // lost
                Release();
                finished_ = true;
            }
            return;
        case Player::State::PAUSE:
            if (pressed_) {
                finished_ = true;
            } else if (--wait_ <= 0) {
                Press();
            }
            return;
        case Player::State::PLAY:
            if (!pressed_) return;
            break;
    }
    const Vec3 ball3 = player_->Object().Position();
    const Vec2 ball{ball3.x, ball3.y};
    if (glm::length(ball - expected_) > kSlip) {  // the ball got away: no second grip
        Release();
        finished_ = true;
        return;
    }
    cameraRise_ = (view.y - lastCamera_.y) / kFrame;
    lastCamera_ = view;
    offFloor_ = OnFloor(ball) ? 0 : offFloor_ + 1;
    See();
    Motion m{ball, velocity_, view.x, ball.y - view.y};
    if (--nextDecision_ <= 0) {
        Decide(m);
        nextDecision_ = kDecisionFrames;
    }
    auto drift = [this](float& error, float spread) {
        const float normal =
            (random_.Value() + random_.Value() + random_.Value() + random_.Value() - 2) * 1.7320508f;
        error = error * (1 - kFrame / kAimTime) + spread * std::sqrt(2 * kFrame / kAimTime) * normal;
    };
    drift(aim_.x, kAimSpread);
    drift(aim_.y, kAimRiseSpread);
    Move(plan_, m, aim_.x, aim_.y);
    if (--plan_.frames <= 0) plan_.rise = 0;
    velocity_ = m.finger;
    // The finger stays on the glass.
    const float halfHeight = camera_->OrthographicSize();
    const Vec2 glass{halfHeight * kCanvasWidth / kCanvasHeight, halfHeight};
    const Vec2 next = glm::clamp(finger_ + velocity_ * kFrame, -glass, glass);
    velocity_ = (next - finger_) / kFrame;
    finger_ = next;
    input_.Push(FINGER, PointerPhase::Move, camera_->WorldToScreen({view + finger_, 0}));
    expected_ = view + finger_ - grip_;
}

}  // namespace zentrak
