#pragma once
// TweenService: animates values over game time — local positions and scales of scene objects,
// renderer colours and alpha, rotations about a local axis along a curve, and plain values
// (float, Vec2, Vec3, Color) handed to a setter every step (UI rectangles use these).
//
// Design notes:
// - A tween is a duration plus normalized time; the easing (or curve) is a separate function of
//   that time. Each leg runs t from 0 to 1; a ping-pong's way back runs the same leg mirrored in time.
// - Timing follows the scene clock: a tween made at scene time T with delay d starts at T + d and
//   ends at T + d + duration, like a delayed call made at the same moment. A tween made inside a
//   frame's updates is first stepped (at t = 0) in that frame's tween phase.
// - The start value of a direct tween (position, scale, colour, alpha) is read when its delay has
//   passed, so tweens queued one after the other with delays chain smoothly.
// - Every tween may be attached to a scene object (direct tweens always are: to their target).
//   Cancel, Pause and Resume act on all tweens attached to one object; a destroyed object's
//   tweens stop without another callback.
// - Records are pooled: once the pool has grown to the peak number of live tweens, making and
//   stepping tweens allocates nothing but the callbacks' own captures.
// - Callbacks may make, cancel, pause or resume tweens, the running one included.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Scene.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

namespace zentrak {

class Renderer2D;
class TweenService;
struct TweenRecord;
enum class TweenKind : uint8_t;

// Settings of one tween, given right after it is made (chained). A handle whose tween has ended
// or was cancelled ignores every call; it may be kept and compared, never dereferenced.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Eases with curve(t) instead (the curve must outlive the tween).
    TweenHandle& SetCurve(const AnimationCurve& curve);
    // Seconds of game time before the tween starts.
    TweenHandle& SetDelay(float seconds);
    // There and back, forever (count 0), or count times there and back.
    TweenHandle& SetPingPong(int count = 0);
    // Plays count times from the start (0: forever).
    TweenHandle& SetRepeat(int count);
    // Called once after the last step; never for an endless tween, a cancelled one or one whose
    // object was destroyed.
    TweenHandle& OnComplete(std::function<void()> fn);

    bool IsRunning() const;  // not ended, not cancelled (paused counts as running)
    void Cancel();
    uint32_t Id() const { return id_; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenService;
    TweenHandle(TweenService* service, uint32_t index, uint32_t id)
        : service_(service), index_(index), id_(id) {}
    TweenRecord* Get() const;

    TweenService* service_ = nullptr;
    uint32_t index_ = 0;
    uint32_t id_ = 0;
};

class TweenService final : public FrameSystem {
public:
    // Steps in the scene's tween phase; reads the scene's clock. The scene must outlive it.
    explicit TweenService(Scene& scene);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Direct tweens, from the target's value when the tween starts to `to`, attached to the target
    // (the renderer's object for colour and alpha). Default easing: linear.
    TweenHandle MoveLocal(SceneObject& target, Vec3 to, float duration);
    TweenHandle ScaleLocal(SceneObject& target, Vec3 to, float duration);
    TweenHandle ColorTo(Renderer2D& target, Color to, float duration);
    // Alpha only: red, green and blue are left as they are at every step.
    TweenHandle AlphaTo(Renderer2D& target, float to, float duration);
    // Turns target about its local axis by degrees × curve(t) (the change between steps is applied,
    // so overlapping turns add up). Set the curve with SetCurve; with plain easing, by degrees × ease(t).
    TweenHandle RotateAroundLocal(SceneObject& target, Vec3 axis, float degrees, float duration);

    // Plain values: setter(value) at every step, from `from` to `to`. owner may be null (then only the
    // handle can cancel it).
    TweenHandle Value(SceneObject* owner, float from, float to, float duration,
                      std::function<void(float)> setter);
    TweenHandle Value(SceneObject* owner, Vec2 from, Vec2 to, float duration,
                      std::function<void(Vec2)> setter);
    TweenHandle Value(SceneObject* owner, Vec3 from, Vec3 to, float duration,
                      std::function<void(Vec3)> setter);
    TweenHandle Value(SceneObject* owner, Color from, Color to, float duration,
                      std::function<void(Color)> setter);

    // All tweens attached to object (not its children).
    void Cancel(const SceneObject& object);
    void Pause(const SceneObject& object);
    void Resume(const SceneObject& object);
    bool IsTweening(const SceneObject& object) const;
    // Every tween, at once (scene teardown, tests).
    void CancelAll();
    size_t RunningCount() const;

    void Step(float dt) override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    friend class TweenHandle;
    TweenHandle Make(TweenKind kind, SceneObject* owner, float duration);
    void StepOne(uint32_t index, double now);
    void Reclaim(uint32_t index);

    Scene& scene_;
    std::vector<TweenRecord> records_;
    std::vector<uint32_t> free_;
    // Records by owner, sorted, for the teardown of many objects at once; made again after a
    // tween is made (other changes leave entries that the lookup skips).
    std::vector<std::pair<const SceneObject*, uint32_t>> byOwner_;
    bool byOwnerStale_ = true;
    uint32_t nextId_ = 1;
    size_t liveCount_ = 0;
};

}  // namespace zentrak
