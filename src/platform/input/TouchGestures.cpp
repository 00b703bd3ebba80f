/*
 * Turns a frame's pointer events into touch reports. Step first works through the events, raising
 * OnTouchStart and OnTouchUp as they come, then raises OnTouchDown for the fingers still held from
 * an earlier step, followed by OnDrag for those that moved. Fingers live in a fixed table where id
 * -1 marks a free slot, and Report adds the camera and the object under the finger.
 */
#include "platform/input/TouchGestures.h"

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"

namespace zentrak {

Vec3 TouchReport::GetTouchToWorldPoint(float distance) const {
    return camera ? camera->ScreenToWorld(position, distance) : Vec3(position, distance);
}

TouchGestures::TouchGestures(PointerInput& input, PhysicsSystem* physics, const Services* services)
    : input_(input), physics_(physics), services_(services) {}

TouchGestures::Finger* TouchGestures::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool TouchGestures::IsDown(int finger) const {
    for (const Finger& f : fingers_)
        if (f.id == finger) return true;
    return false;
}

void TouchGestures::Reset() {
    for (Finger& f : fingers_) f = Finger{};
}

TouchReport TouchGestures::Report(const Finger& f, Vec2 delta) {
    TouchReport r;
    r.finger = f.id;
    r.position = f.position;
    r.deltaPosition = delta;
    r.camera = services_ ? services_->Find<Camera>() : nullptr;
    if (physics_) {
        // Colliders lie in the plane z = 0.
        const float distance = r.camera ? -r.camera->Object().Position().z : 0;
        // A camera at z = -10 gives a distance of 10; with no camera the screen position itself
        // serves as the world point.
        const Vec3 world = r.GetTouchToWorldPoint(distance);
        r.pickedObject = physics_->PickObject(Vec2(world));
    }
    return r;
}

void TouchGestures::Step(float /*dt*/) {
    for (Finger& f : fingers_) {
        f.startedThisFrame = false;
        f.moved = false;
    }
    for (const PointerEvent& e : input_.Events()) {
        if (e.taken || input_.IsHeldByUi(e.finger)) continue;
        Finger* f = Find(e.finger);
        switch (e.phase) {
            case PointerPhase::Down: {
                if (f) break;  // a second down without an up: keep following the first
                f = Find(-1);
                if (!f) break;  // more fingers than we follow
                *f = Finger{e.finger, e.position, e.position, true, false};
                OnTouchStart.Raise(Report(*f, Vec2(0)));
                break;
            }
            case PointerPhase::Move:
                if (f && f->position != e.position) {
                    f->position = e.position;
                    f->moved = true;
                }
                break;
            case PointerPhase::Up: {
                if (!f) break;
                f->position = e.position;
                // Built before the slot is cleared, since it reads the finger, and raised after,
                // so handlers already find this finger no longer down and its slot free.
                const TouchReport r = Report(*f, f->position - f->lastReported);
                *f = Finger{};
                OnTouchUp.Raise(r);
                break;
            }
        }
    }
    // Held fingers in finger order, so the reports do not depend on where a finger sits in the table.
    std::array<Finger*, kMaxFingers> held{};
    size_t count = 0;
    // An insertion sort by id: fingers 2, 0, 1 in the table are reported as 0, 1, 2. One that
    // started in this step waits for the next.
    for (Finger& f : fingers_) {
        if (f.id < 0 || f.startedThisFrame) continue;
        size_t at = count++;
        while (at > 0 && held[at - 1]->id > f.id) {
            held[at] = held[at - 1];
            --at;
        }
        held[at] = &f;
    }
    for (size_t i = 0; i < count; ++i) {
        Finger& f = *held[i];
        if (f.id < 0) continue;  // a handler reset the fingers
        const TouchReport r = Report(f, f.position - f.lastReported);
        f.lastReported = f.position;
        OnTouchDown.Raise(r);
        // Read after the OnTouchDown handlers have run, so a Reset made in one of them also
        // cancels the drag.
        if (f.moved) OnDrag.Raise(r);
    }
}

}  // namespace zentrak
