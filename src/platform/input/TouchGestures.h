#pragma once
// TouchGestures: turns the frame's raw finger events (PointerInput) into touch reports, in the
// input phase after the UI has taken its share: events marked taken, and every event of a finger
// the UI holds, are left out.
//
// Per finger (real multi-touch: each finger id is followed on its own), in one frame:
//   - OnTouchStart  when it goes down;
//   - OnTouchUp     when it is lifted;
//   - OnTouchDown   every frame it stays down after its start frame, moving or not;
//   - OnDrag        in those frames when it has moved.
// Starts and ups are reported in the order of the events; then the held fingers, in finger order.
// Every report carries the scene object whose collider lies under the finger at that moment
// (PhysicsSystem::PickObject), or nullptr.

#include <array>

#include "platform/base/Math.h"
#include "platform/base/Scene.h"
#include "platform/input/TouchEvent.h"

namespace zentrak {

class Camera;
class PhysicsSystem;
class PointerInput;

// One report; transient, do not store.
struct TouchReport {
    int finger = 0;
    Vec2 position{0, 0};       // canvas pixels, origin top left
    Vec2 deltaPosition{0, 0};  // canvas pixels moved since the last report of this finger
    SceneObject* pickedObject = nullptr;
    const Camera* camera = nullptr;  // the main camera at the time of the report; may be null

    // The touch point as a world point `distance` units in front of the camera (without a camera:
    // the canvas point itself at z = distance).
    Vec3 GetTouchToWorldPoint(float distance) const;
};

class TouchGestures final : public FrameSystem {
public:
    static constexpr int kMaxFingers = 10;

    // physics may be null (nothing is ever picked); services: the world's registry, whose main
    // camera the reports name (none: no camera).
    TouchGestures(PointerInput& input, PhysicsSystem* physics, const Services* services = nullptr);

    TouchEvent<const TouchReport&> OnTouchStart;
    TouchEvent<const TouchReport&> OnTouchDown;
    TouchEvent<const TouchReport&> OnDrag;
    TouchEvent<const TouchReport&> OnTouchUp;

    void Step(float dt) override;
    bool IsDown(int finger) const;
    // Forgets every finger held (the app lost focus).
    void Reset();

private:
    struct Finger {
        int id = -1;  // -1: free slot
        Vec2 position{0, 0};
        Vec2 lastReported{0, 0};
        bool startedThisFrame = false;
        bool moved = false;
    };
    Finger* Find(int id);
    TouchReport Report(const Finger& f, Vec2 delta);

    PointerInput& input_;
    PhysicsSystem* physics_;
    const Services* services_;
    std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace zentrak
