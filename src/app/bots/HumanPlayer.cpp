#include "app/bots/HumanPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/GameTuning.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelObject.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kHorizon = 42;           // frames imagined ahead
constexpr int kFineFrames = 30;        // imagined one by one, then every third
constexpr float kCoreRadius = 0.275f;  // the core at its largest pulse
constexpr float kFloorRadius = 0.25f;  // at its smallest: on the floor while this near it
// Room kept from a gap or obstacle, world units, and less room than is worth a detour: both beyond
// what its own aim may miss by.
constexpr float kHazardMargin = 0.1f;
constexpr float kComfortRoom = 0.35f;
constexpr float kMaxRoom = 10.0f;
constexpr float kOffFloorCost = 0.15f;  // per frame off the floor: a quick crossing beats a slow one
// A moving element, whose way it cannot tell, could be anywhere it can get to: as far as it moves in
// kCautionTime, and further the longer ago it was seen.
constexpr float kCautionTime = 0.25f;
constexpr float kCautionGrowth = 0.5f;
constexpr float kMaxCaution = 1.2f;
constexpr float kHomeScreenY = -1.5f;  // where the ball rides, relative to the view's centre
constexpr float kScreenMargin = 0.8f;
constexpr float kSteer = 6.0f;       // sideways: how quickly an offset from the aim is closed, per second
constexpr float kLookAhead = 0.25f;  // the finger aims at the line this far above the ball
constexpr float kAimTime = 0.4f;     // how long an aim error lasts, seconds
constexpr float kPressMiss = 0.15f;  // how far from the ball's centre the finger lands
constexpr float kSlip = 0.3f;        // the ball this far from where the finger put it: it slipped

// Moves of the finger up the glass: speeds as shares of its top speed (flicks) or in world units per
// second (riding along), each for a number of frames, after riding along for a few (a flick timed to
// the edge of a break), before riding with the view again.
struct Rise {
    float speed;
    bool flick;  // speed is a share of the top speed
    int frames;
    int after = 0;
};
constexpr Rise kRises[] = {{0, false, kHorizon},
                           {-0.9f, false, kHorizon},
                           {-1.7f, false, kHorizon},
                           {2.5f, false, kHorizon},
                           {1, true, 9},
                           {1, true, 12},
                           {0.5f, true, 12},
                           {1, true, 9, 4},
                           {1, true, 12, 4},
                           {1, true, 9, 8},
                           {1, true, 12, 8}};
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

HumanPlayer::HumanPlayer(Scene& scene, PointerInput& input, uint32_t seed, const Limits& limits)
    : scene_(scene), input_(input), random_(seed), limits_(limits) {
    reactionFrames_ = std::max(0, static_cast<int>(std::lround(limits_.reaction / kFrame)));
    // The memory reaches back a reaction and a motion's judging, however long the reaction.
    pictures_.resize(static_cast<size_t>(reactionFrames_ + kMotionFrames + 1));
    wait_ = reactionFrames_ + random_.Range(6, 30);
    hazards_.reserve(kMaxSeen);
    floors_.reserve(kMaxSeen);
}

float HumanPlayer::ReactionTime() const {
    return reactionFrames_ * kFrame;
}

float HumanPlayer::FastestSeen() const {
    float fastest = 0;
    for (const auto* list : {&hazards_, &floors_})
        for (const Sighting& s : *list) fastest = std::max(fastest, s.speed);
    return fastest;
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
    Picture& picture = pictures_[static_cast<size_t>(looks_ % static_cast<int64_t>(pictures_.size()))];
    ++looks_;
    const Vec3 ball = player_->Object().Position();
    picture.camera = camera;
    picture.ball = {ball.x, ball.y};
    picture.intent = intent_;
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
    const auto size = static_cast<int64_t>(pictures_.size());
    if (framesAgo >= size || framesAgo >= looks_) return nullptr;
    return &pictures_[static_cast<size_t>((looks_ - 1 - framesAgo) % size)];
}

HumanPlayer::Motion HumanPlayer::Estimate() const {
    const Picture* then = Remembered(reactionFrames_);
    if (!then) return mind_;
    const Picture* before = Remembered(reactionFrames_ + kMotionFrames);
    const Vec2 cameraSpeed = before ? (then->camera - before->camera) / (kMotionFrames * kFrame) : Vec2(0, 0);
    const Vec2 camera = then->camera + cameraSpeed * ReactionTime();
    // The hand knows what the finger was meant to do since; the view's climb is carried on as seen.
    const Vec2 ball = then->ball + (camera - then->camera) + (intent_ - then->intent);
    return {ball, mind_.finger, camera.x, ball.y - camera.y};
}

void HumanPlayer::See() {
    hazards_.clear();
    floors_.clear();
    const Picture* then = Remembered(reactionFrames_);
    if (!then) return;
    const Picture* before = Remembered(reactionFrames_ + kMotionFrames);
    const float halfHeight = camera_->OrthographicSize();
    seenTop_ = then->camera.y + halfHeight;
    if (before) cameraRise_ = (then->camera.y - before->camera.y) / (kMotionFrames * kFrame);
    for (const auto* list : {&map_.Hazards(), &map_.MovingFloors()}) {
        for (const auto& e : *list) {
            const AutopilotMap::Pose* pose = Find(*then, e.object);
            if (!pose) continue;  // not in view yet, as far as the eye knows
            Sighting s{&e, *pose, {0, 0}, 0, 0};
            if (const AutopilotMap::Pose* earlier = before ? Find(*before, e.object) : nullptr) {
                const float span = kMotionFrames * kFrame;
                const float turn = std::remainder(pose->angle - earlier->angle, 360.0f);
                s.velocity = (pose->position - earlier->position) / span;
                s.spin = turn / span;
                s.speed = glm::length(s.velocity) +
                          std::fabs(s.spin) * LevelObject::DEG_TO_RAD * TurnReach(e.data->shape);
            }
            (e.floor ? floors_ : hazards_).push_back(s);
        }
    }
}

AutopilotMap::Pose HumanPlayer::PoseAt(const Sighting& s, float t) const {
    const float since = ReactionTime() + t;
    return {s.pose.position + s.velocity * since, s.pose.angle + s.spin * since};
}

float HumanPlayer::TrackX(float y, float t) const {
    if (map_.InBreak(y)) {  // over a break: ride the moving floor that spans this height
        for (const Sighting& s : floors_) {
            const AutopilotMap::Pose pose = PoseAt(s, t);
            const float half = s.element->data->shape.size.y / 2;
            if (y >= pose.position.y - half + 0.2f && y <= pose.position.y + half - 0.2f)
                return pose.position.x;
        }
    }
    return map_.RouteX(y);
}

bool HumanPlayer::OnFloor(Vec2 p, float t) const {
    if (map_.FloorEdgeDistance(p) <= kFloorRadius) return true;
    for (const Sighting& s : floors_)
        if (AutopilotMap::Distance(*s.element, PoseAt(s, t), p) + s.speed * kCautionTime <= kFloorRadius)
            return true;
    return false;
}

float HumanPlayer::Room(Vec2 p, float t) const {
    float room = kMaxRoom;
    for (const Sighting& s : hazards_) {
        const float since = ReactionTime() + t;
        const float caution = std::min(s.speed * (kCautionTime + kCautionGrowth * since), kMaxCaution);
        room = std::min(room, AutopilotMap::Distance(*s.element, PoseAt(s, t), p) - kCoreRadius - caution);
    }
    return room;
}

void HumanPlayer::Move(float rise, float offset, Motion& m, float t) const {
    const float top = limits_.fingerSpeed;
    const float wantX = TrackX(m.ball.y + kLookAhead, t) + offset;
    const float worldX = std::clamp((wantX - m.ball.x) * kSteer, -top, top);
    const float cameraX = (m.ball.x - m.cameraX) * tuning::kFollowX;
    const Vec2 want{worldX - cameraX, rise};
    m.finger = ClampLength(m.finger + ClampLength(want - m.finger, MAX_ACCEL * kFrame), top);
    m.ball += (m.finger + Vec2(cameraX, cameraRise_)) * kFrame;
    m.cameraX += (m.ball.x - m.cameraX) * tuning::kFollowX * kFrame;
    m.screenY += m.finger.y * kFrame;
}

HumanPlayer::Outcome HumanPlayer::Imagine(const Plan& plan, Motion m) const {
    const float halfHeight = camera_->OrthographicSize();
    Outcome o{kHorizon, kMaxRoom, offFloor_};
    int offFloor = offFloor_;
    for (int k = 1; k <= kHorizon;) {
        const int step = k <= kFineFrames ? 1 : 3;
        for (int s = 0; s < step; ++s) Move(plan.RiseAt(k + s - 1), plan.offset, m, (k + s) * kFrame);
        k += step;
        const float t = (k - 1) * kFrame;
        o.room = std::min(o.room, Room(m.ball, t));
        offFloor = OnFloor(m.ball, t) ? 0 : offFloor + step;
        o.offFloor = std::max(o.offFloor, offFloor);
        // Beyond the top of the picture it knows nothing of the line: no move is safe there.
        if (m.screenY < -halfHeight + kScreenMargin || m.screenY > halfHeight - kScreenMargin ||
            m.ball.y > seenTop_ - kCoreRadius || o.room <= kHazardMargin + limits_.aimError ||
            offFloor > tuning::kOffLineFrames) {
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
    const Outcome ride = Imagine({0, plan_.offset, kHorizon, 0, false}, now);
    const bool breakAhead = ride.frames < kHorizon && ride.offFloor > tuning::kOffLineFrames;
    auto consider = [&](const Rise& rise, float offset) {
        const Plan plan{rise.flick ? rise.speed * limits_.fingerSpeed : rise.speed, offset, rise.frames,
                        rise.after, rise.flick};
        const Outcome o = Imagine(plan, now);
        // At a break a flick costs nothing in itself: once it is safe, holding back only leaves less
        // time to cross.
        const float meanRise = rise.flick && breakAhead ? want : plan.rise * plan.frames / kHorizon;
        const bool same = plan.rise == plan_.rise && plan.offset == plan_.offset && plan.after == 0;
        // Closest to riding along at the middle of the line, with room to spare from what is near.
        const float cost =
            0.3f * std::fabs(meanRise - want) + 0.8f * std::fabs(offset) + (same ? 0.0f : 0.1f) +
            std::max(0.0f, kComfortRoom + 2 * limits_.aimError - o.room) + kOffFloorCost * o.offFloor;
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

// One frame of the plan, played without looking: the hand moves the finger as the plan in mind
// says, and the finger misses by the drifting aim error, which the hand does not feel.
void HumanPlayer::Steer() {
    Move(plan_.RiseAt(sinceDecision_), plan_.offset, mind_, (sinceDecision_ + 1) * kFrame);
    ++sinceDecision_;
    offFloor_ = OnFloor(mind_.ball, sinceDecision_ * kFrame) ? 0 : offFloor_ + 1;
    const float halfHeight = camera_->OrthographicSize();
    const Vec2 glass{halfHeight * kCanvasWidth / kCanvasHeight, halfHeight};
    intent_ = glm::clamp(intent_ + mind_.finger * kFrame, -glass, glass);
    auto drift = [this](float& error) {
        const float normal =
            (random_.Value() + random_.Value() + random_.Value() + random_.Value() - 2) * 1.7320508f;
        error =
            error * (1 - kFrame / kAimTime) + limits_.aimError * std::sqrt(2 * kFrame / kAimTime) * normal;
    };
    drift(aim_.x);
    drift(aim_.y);
    aimFelt_ += (aim_ - aimFelt_) * (kSteer * kFrame);
    // The finger goes for the point it aims at, within its speed and its grip on the glass.
    const Vec2 want = (intent_ + aimFelt_ - finger_) / kFrame;
    velocity_ =
        ClampLength(velocity_ + ClampLength(want - velocity_, MAX_ACCEL * kFrame), limits_.fingerSpeed);
    const Vec2 next = glm::clamp(finger_ + velocity_ * kFrame, -glass, glass);
    velocity_ = (next - finger_) / kFrame;
    finger_ = next;
    const Vec3 view = camera_->Object().Position();
    input_.Push(FINGER, PointerPhase::Move, camera_->WorldToScreen({Vec2(view.x, view.y) + finger_, 0}));
    expected_ = Vec2(view.x, view.y) + finger_ - grip_;
}

void HumanPlayer::Press() {
    const Vec3 ball = player_->Object().Position();
    const Vec3 view = camera_->Object().Position();
    const float turn = 2 * 3.14159265f * random_.Value();
    grip_ = kPressMiss * std::sqrt(random_.Value()) * Vec2(std::cos(turn), std::sin(turn));
    const Vec2 at = Vec2(ball.x, ball.y) + grip_;
    input_.Push(FINGER, PointerPhase::Down, camera_->WorldToScreen({at, 0}));
    finger_ = intent_ = at - Vec2(view.x, view.y);
    velocity_ = aim_ = aimFelt_ = {0, 0};
    expected_ = {ball.x, ball.y};
    mind_ = {expected_, {0, 0}, view.x, ball.y - view.y};
    // The press belongs to this moment's picture; the first correction comes a reaction later.
    pictures_[static_cast<size_t>((looks_ - 1) % static_cast<int64_t>(pictures_.size()))].intent = intent_;
    nextDecision_ = std::max(1, reactionFrames_);
    pressed_ = true;
}

void HumanPlayer::Release() {
    const Vec3 view = camera_->Object().Position();
    input_.Push(FINGER, PointerPhase::Up, camera_->WorldToScreen({Vec2(view.x, view.y) + finger_, 0}));
}

void HumanPlayer::Drive() {
    if (finished_ || !Resolve()) return;
    const Vec3 view3 = camera_->Object().Position();
    Look({view3.x, view3.y}, camera_->OrthographicSize());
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
    const Vec3 ball = player_->Object().Position();
    if (glm::length(Vec2(ball.x, ball.y) - expected_) > kSlip) {  // the ball got away: no second grip
        Release();
        finished_ = true;
        return;
    }
    const bool flicking =
        plan_.flick && sinceDecision_ >= plan_.after && sinceDecision_ < plan_.after + plan_.frames;
    if (--nextDecision_ <= 0 && !flicking) {
        See();
        mind_ = Estimate();
        if (OnFloor(mind_.ball, 0)) offFloor_ = 0;
        Decide(mind_);
        sinceDecision_ = 0;
        nextDecision_ = static_cast<int>(std::lround(DECISION_INTERVAL / kFrame));
    }
    Steer();
}

}  // namespace zentrak
