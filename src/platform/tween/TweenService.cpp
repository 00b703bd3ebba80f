/*
 * Runs tweens out of a pool of records that Step brings up to the scene's current time. Make fills
 * a free or new slot, the creators add the target values, and the returned handle finds its record
 * again by index and id, so a handle to a finished tween does nothing. Cancelling and finishing
 * only mark a record; a later Step empties the slot and offers it for reuse, which lets callbacks
 * cancel tweens while the pool is being walked. Code that marks a live record also takes it off
 * liveCount_, so the mark must be checked first.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenRecord.h"

namespace zentrak {
namespace {
// Frame times are floats summed: 24 frames of 1/60 s must end a 0.4 s tween.
constexpr float kTimeEpsilon = 1e-5f;

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
}  // namespace

// ---- handle ----

TweenRecord* TweenHandle::Get() const {
    // The id tells this tween from a later one in the same slot. The service itself is reached
    // through a plain pointer, so it must outlive the handles that are still used.
    if (!service_ || index_ >= service_->records_.size()) return nullptr;
    TweenRecord& r = service_->records_[index_];
    return r.id == id_ && !r.cancelled ? &r : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Get()) {
        r->ease = ease;
        // A curve wins over the ease in StepOne, so an old one has to go for the ease to show.
        r->curve = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::SetCurve(const AnimationCurve& curve) {
    // Only the address is kept: the curve must live as long as the tween.
    if (TweenRecord* r = Get()) r->curve = &curve;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A delay is negative elapsed time that counts up to 0. Once the tween has started, the call
    // changes nothing.
    if (TweenRecord* r = Get(); r && !r->started) r->elapsed = -(seconds > 0 ? seconds : 0);
    return *this;
}

TweenHandle& TweenHandle::SetPingPong(int count) {
    if (TweenRecord* r = Get()) {
        r->pingPong = true;
        r->endless = count <= 0;
        // One round trip is two legs: a count of 3 runs 6 and ends back at the start value. Zero
        // or less runs without end.
        r->legsLeft = 2 * (count > 0 ? count : 1);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRepeat(int count) {
    if (TweenRecord* r = Get()) {
        r->pingPong = false;
        r->endless = count <= 0;
        // Each repeat is one leg that begins again at the start value; a count of 1 is a plain
        // single run.
        r->legsLeft = count > 0 ? count : 1;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Replaces an earlier callback. It runs when the last leg ends, not when the tween is
    // cancelled.
    if (TweenRecord* r = Get()) r->onComplete = std::move(fn);
    return *this;
}

bool TweenHandle::IsRunning() const {
    return Get() != nullptr;
}

void TweenHandle::Cancel() {
    if (TweenRecord* r = Get()) {
        r->cancelled = true;
        --service_->liveCount_;
    }
}

// ---- service ----

TweenService::TweenService(Scene& scene) : scene_(scene) {
    // Room for 128 is a head start, not a limit: Make appends when no slot is free.
    records_.reserve(128);
    free_.reserve(128);
    byOwner_.reserve(128);
}

TweenService::~TweenService() = default;

TweenHandle TweenService::Make(TweenKind kind, SceneObject* owner, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    // Resets the whole slot, so no delay, curve or callback of its previous tween carries over.
    r = TweenRecord{};
    r.id = nextId_++;
    // After the counter wraps, 0 is skipped because it marks a free slot.
    if (nextId_ == 0) nextId_ = 1;
    r.kind = kind;
    r.owner = owner;
    r.duration = duration > 0 ? duration : 0;
    // The first step then counts only the time since the tween was made.
    r.stamp = scene_.Time().time;
    ++liveCount_;
    byOwnerStale_ = true;
    return TweenHandle(this, index, r.id);
}

TweenHandle TweenService::MoveLocal(SceneObject& target, Vec3 to, float duration) {
    TweenHandle h = Make(TweenKind::LocalPosition, &target, duration);
    // Only the target is stored here; StepOne reads the start position once the delay is over, so
    // a delayed tween sets out from wherever the object is by then.
    records_[h.index_].to = glm::vec4(to, 0);
    return h;
}

TweenHandle TweenService::ScaleLocal(SceneObject& target, Vec3 to, float duration) {
    TweenHandle h = Make(TweenKind::LocalScale, &target, duration);
    records_[h.index_].to = glm::vec4(to, 0);
    return h;
}

TweenHandle TweenService::ColorTo(Renderer2D& target, Color to, float duration) {
    // The renderer's object is the owner, so cancelling or destroying that object stops the tween
    // too.
    TweenHandle h = Make(TweenKind::Color, &target.Object(), duration);
    records_[h.index_].renderer = &target;
    records_[h.index_].to = ToVec4(to);
    return h;
}

TweenHandle TweenService::AlphaTo(Renderer2D& target, float to, float duration) {
    TweenHandle h = Make(TweenKind::Alpha, &target.Object(), duration);
    records_[h.index_].renderer = &target;
    records_[h.index_].to = glm::vec4(to);
    return h;
}

TweenHandle TweenService::RotateAroundLocal(SceneObject& target, Vec3 axis, float degrees, float duration) {
    TweenHandle h = Make(TweenKind::Rotate, &target, duration);
    TweenRecord& r = records_[h.index_];
    // A zero axis has no direction to normalize, so it falls back to the z axis.
    r.axis = glm::length(axis) > 0 ? glm::normalize(axis) : Vec3(0, 0, 1);
    r.to = glm::vec4(degrees);
    return h;
}

// The caller gives the start value, so nothing is read from the owner. With a null owner the tween
// is tied to no object, and the per-object calls do not reach it.
TweenHandle TweenService::Value(SceneObject* owner, float from, float to, float duration,
                                std::function<void(float)> setter) {
    TweenHandle h = Make(TweenKind::Value, owner, duration);
    TweenRecord& r = records_[h.index_];
    r.from = glm::vec4(from);
    r.to = glm::vec4(to);
    r.setter = [fn = std::move(setter)](const glm::vec4& v) { fn(v.x); };
    return h;
}

TweenHandle TweenService::Value(SceneObject* owner, Vec2 from, Vec2 to, float duration,
                                std::function<void(Vec2)> setter) {
    TweenHandle h = Make(TweenKind::Value, owner, duration);
    TweenRecord& r = records_[h.index_];
    r.from = glm::vec4(from, 0, 0);
    r.to = glm::vec4(to, 0, 0);
    r.setter = [fn = std::move(setter)](const glm::vec4& v) { fn(Vec2(v)); };
    return h;
}

TweenHandle TweenService::Value(SceneObject* owner, Vec3 from, Vec3 to, float duration,
                                std::function<void(Vec3)> setter) {
    TweenHandle h = Make(TweenKind::Value, owner, duration);
    TweenRecord& r = records_[h.index_];
    r.from = glm::vec4(from, 0);
    r.to = glm::vec4(to, 0);
    r.setter = [fn = std::move(setter)](const glm::vec4& v) { fn(Vec3(v)); };
    return h;
}

TweenHandle TweenService::Value(SceneObject* owner, Color from, Color to, float duration,
                                std::function<void(Color)> setter) {
    TweenHandle h = Make(TweenKind::Value, owner, duration);
    TweenRecord& r = records_[h.index_];
    r.from = ToVec4(from);
    r.to = ToVec4(to);
    r.colorSetter = std::move(setter);
    return h;
}

void TweenService::Cancel(const SceneObject& object) {
    for (TweenRecord& r : records_) {
        if (r.id != 0 && !r.cancelled && r.owner == &object) {
            r.cancelled = true;
            --liveCount_;
        }
    }
}

// A paused tween still counts as running and tweening. StepOne keeps moving its stamp without
// adding to elapsed.
void TweenService::Pause(const SceneObject& object) {
    for (TweenRecord& r : records_)
        if (r.id != 0 && !r.cancelled && r.owner == &object) r.paused = true;
}

void TweenService::Resume(const SceneObject& object) {
    const double now = scene_.Time().time;
    for (TweenRecord& r : records_) {
        if (r.id != 0 && !r.cancelled && r.owner == &object && r.paused) {
            r.paused = false;
            r.stamp = now;  // the paused time does not count
        }
    }
}

bool TweenService::IsTweening(const SceneObject& object) const {
    for (const TweenRecord& r : records_)
        if (r.id != 0 && !r.cancelled && r.owner == &object) return true;
    return false;
}

void TweenService::CancelAll() {
    // Free slots stay unmarked; otherwise Step's order of checks would be the only thing keeping
    // them from a second reclaim.
    for (TweenRecord& r : records_) r.cancelled = r.cancelled || r.id != 0;
    liveCount_ = 0;
}

size_t TweenService::RunningCount() const {
    return liveCount_;
}

void TweenService::OnObjectDestroyed(SceneObject& object) {
    // A subtree torn down calls this once per object: one sort for the whole batch, then a lookup
    // each, instead of a walk over every record per object.
    constexpr auto byPointer = [](const auto& a, const auto& b) {
        // std::less orders unrelated pointers consistently, which plain < does not promise. The
        // slot index takes no part, so the key's 0 is a filler.
        return std::less<const SceneObject*>()(a.first, b.first);
    };
    if (byOwnerStale_) {
        byOwner_.clear();
        // Cancelled records are listed as well, since their owner pointers must be cleared too.
        for (uint32_t i = 0; i < records_.size(); ++i)
            if (records_[i].id != 0 && records_[i].owner) byOwner_.emplace_back(records_[i].owner, i);
        std::sort(byOwner_.begin(), byOwner_.end(), byPointer);
        byOwnerStale_ = false;
    }
    const std::pair<const SceneObject*, uint32_t> key(&object, 0);
    for (auto it = std::lower_bound(byOwner_.begin(), byOwner_.end(), key, byPointer);
         it != byOwner_.end() && it->first == &object; ++it) {
        TweenRecord& r = records_[it->second];
        // Reclaiming a slot does not mark the list stale, so an entry may point at a slot emptied
        // since the sort.
        if (r.id == 0 || r.owner != &object) continue;
        if (!r.cancelled) --liveCount_;
        r.cancelled = true;
        r.owner = nullptr;  // about to be freed
        r.renderer = nullptr;
    }
}

void TweenService::Reclaim(uint32_t index) {
    TweenRecord& r = records_[index];
    r.id = 0;
    // Dropping the callbacks now frees what they captured, instead of holding it until the slot is
    // reused.
    r.setter = nullptr;
    r.colorSetter = nullptr;
    r.onComplete = nullptr;
    free_.push_back(index);
}

void TweenService::Step(float /*dt*/) {
    const double now = scene_.Time().time;
    // Tweens made by callbacks during this step join in the next one.
    const size_t count = records_.size();
    // Walks by index because a callback may grow records_ and invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        if (records_[i].id == 0) continue;
        if (records_[i].cancelled) {
            Reclaim(static_cast<uint32_t>(i));
            continue;
        }
        StepOne(static_cast<uint32_t>(i), now);
    }
}

void TweenService::StepOne(uint32_t index, double now) {
    TweenRecord& r = records_[index];
    if (r.owner && r.owner->IsDestroyed()) {
        r.cancelled = true;
        --liveCount_;
        return;
    }
    // Subtracted as doubles before narrowing, so short frames keep their precision when the scene
    // time is large.
    const float passed = static_cast<float>(now - r.stamp);
    r.stamp = now;
    if (r.paused) return;
    r.elapsed += passed;
    if (!r.started) {
        // Time beyond the delay counts toward the first leg: with a 0.5 s delay and steps of 0.3
        // s, elapsed goes -0.5, -0.2, 0.1, and the tween starts 0.1 s in.
        if (r.elapsed < -kTimeEpsilon) return;
        if (r.elapsed < 0) r.elapsed = 0;
        r.started = true;
        switch (r.kind) {
            case TweenKind::LocalPosition:
                r.from = glm::vec4(r.owner->LocalPosition(), 0);
                break;
            case TweenKind::LocalScale:
                r.from = glm::vec4(r.owner->LocalScale(), 0);
                break;
            case TweenKind::Color:
                r.from = ToVec4(r.renderer->GetColor());
                break;
            case TweenKind::Alpha:
                r.from = glm::vec4(r.renderer->GetColor().a);
                break;
            case TweenKind::Rotate:
                r.from = glm::vec4(0);
                break;
            case TweenKind::Value:
                break;
        }
    }

    // Finish the legs this step has passed (several only when a frame is longer than a leg).
    bool ended = false;
    // A 0.4 s ping-pong at elapsed 0.5 has one leg behind it: legsLeft drops from 2 to 1, elapsed
    // becomes 0.1 and the direction flips, giving t = 0.25, turned into 0.75 below.
    while (r.elapsed >= r.duration - kTimeEpsilon) {
        if (!r.endless && --r.legsLeft <= 0) {
            ended = true;
            break;
        }
        r.elapsed = r.duration > 0 ? r.elapsed - r.duration : 0;
        if (r.pingPong) r.backward = !r.backward;
        if (r.duration <= 0) break;  // an endless zero-length tween: one leg per step
    }
    // The last leg ends at exactly 1, as elapsed may be slightly short of the duration or well
    // past it. On a way back this becomes 0, the start value.
    float t = ended ? 1.0f : (r.duration > 0 ? r.elapsed / r.duration : 1.0f);
    if (r.backward) t = 1 - t;
    const float e = r.curve ? r.curve->Evaluate(t) : Evaluate(r.ease, t);
    const glm::vec4 v = r.from + (r.to - r.from) * e;

    // Copied out because r may dangle once a setter has grown records_.
    const uint32_t id = r.id;
    switch (r.kind) {
        case TweenKind::LocalPosition:
            r.owner->SetLocalPosition(Vec3(v));
            break;
        case TweenKind::LocalScale:
            r.owner->SetLocalScale(Vec3(v));
            break;
        case TweenKind::Color:
            r.renderer->SetColor(ToColor(v));
            break;
        case TweenKind::Alpha:
            r.renderer->SetAlpha(v.x);
            break;
        case TweenKind::Rotate:
            // Turns by the difference from the last step, so other rotations of the object are
            // kept: for 90 degrees, progress 0.25 then 0.5 turns 22.5 degrees each time.
            r.owner->Rotate(r.axis, v.x - r.applied);
            r.applied = v.x;
            break;
        case TweenKind::Value:
            // The setter may make tweens (growing records_) or cancel this one: look it up again after.
            if (r.setter) {
                // Moved to a local so that the running function stays put even if its record
                // moves.
                auto setter = std::move(r.setter);
                setter(v);
                TweenRecord& again = records_[index];
                if (again.id != id) return;
                again.setter = std::move(setter);
                // Whoever cancelled it has already lowered liveCount_; going on could lower it
                // again and call onComplete.
                if (again.cancelled) return;
            } else if (r.colorSetter) {
                auto setter = std::move(r.colorSetter);
                setter(ToColor(v));
                TweenRecord& again = records_[index];
                if (again.id != id) return;
                again.colorSetter = std::move(setter);
                if (again.cancelled) return;
            }
            break;
    }
    if (!ended) return;
    TweenRecord& done = records_[index];
    // Taken out and marked before the call, so inside the callback the handle reports not running
    // and cancelling it changes nothing.
    std::function<void()> complete = std::move(done.onComplete);
    done.cancelled = true;  // reclaimed at the next step, after the callback below has run
    --liveCount_;
    if (complete) complete();
}

}  // namespace zentrak
