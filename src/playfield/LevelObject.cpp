/*
 * Advances a phase by the frame time and turns it into a local position through PathPoint, so a
 * look-ahead with the same settings, home and phase lands on the same place. Awake must run before
 * the first step, since it stores the home position the path is laid around.
 */
#include "playfield/LevelObject.h"

#include "platform/base/SceneObject.h"
#include "platform/math/StableMath.h"

namespace zentrak {

void LevelObject::Awake() {
    const Vec3 local = Object().LocalPosition();
    position = {local.x, local.y};
    if (!angleFixed) Object().SetEulerAngles({0, 0, movingAngle});
}

void LevelObject::Update() {
    Step(DeltaTime());
}

Vec2 LevelObject::PathPoint(const LevelObjectSettings& s, Vec2 home, float phase) {
    const float r = s.movingRange;
    if (s.movingInCircle) {
        const float phi = phase * DEG_TO_RAD;
        if (s.movingInCircleClockwise) return {home.x + StableSin(phi) * r, home.y + StableCos(phi) * r};
        return {home.x + StableCos(phi) * r, home.y + StableSin(phi) * r};
    }
    if (s.movingInCircle2) {
        const float phi = phase * DEG_TO_RAD;
        // The vertical swing runs at twice the phase and half the range: at 45 degrees with range
        // 2 the offset is (1.41, 1).
        return {home.x + StableCos(phi) * r, home.y + StableSin(2 * phi) * r * 0.5f};
    }
    // Adding 180 flips the sign of the sine: at phase 90 and range 1 the offset is -1, or +1 with
    // movingInverse.
    const float theta = s.movingInverse ? phase : phase + 180;
    const float offset = StableSin(theta * DEG_TO_RAD) * r;
    const float dir = s.movingAngle * DEG_TO_RAD;
    return {home.x + StableCos(dir) * offset, home.y + StableSin(dir) * offset};
}

void LevelObject::Step(float dt) {
    if (rotating) Object().Rotate({0, 0, 1}, (rotatingClockwise ? -1.0f : 1.0f) * dt * rotatingSpeed);
    if (!moving) return;
    angle += movingSpeed * dt;
    // copysign lets one line bring a negative phase up as well as a positive one down.
    if (std::fabs(angle) >= PHASE_WRAP) angle -= std::copysign(PHASE_WRAP, angle);
    if (movingInCircle || movingInCircle2) {
        angleInRad = angle * DEG_TO_RAD;
    } else {
        const float theta = movingInverse ? angle : angle + 180;
        speed = StableSin(theta * DEG_TO_RAD) * movingRange;
        angleInRad = movingAngle * DEG_TO_RAD;
    }
    temp = PathPoint(*this, position, angle);
    Object().SetLocalPosition({temp.x, temp.y, 0});
}

}  // namespace zentrak
