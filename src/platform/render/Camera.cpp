/*
 * Maps canvas points to the world and back through a range of -1 to 1 across the view, scaled by
 * its half extents, and keeps one camera in the scene registry.
 */
#include "platform/render/Camera.h"

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {

float Camera::HalfWidth() const {
    return orthographicSize * static_cast<float>(kCanvasWidth) / static_cast<float>(kCanvasHeight);
}

Vec3 Camera::ScreenToWorld(Vec2 canvasPoint, float distance) const {
    const float nx = canvasPoint.x / kCanvasWidth * 2 - 1;
    // Canvas y runs down and view y runs up, hence the flip: y = 0 gives 1, the bottom edge gives
    // -1.
    const float ny = 1 - canvasPoint.y / kCanvasHeight * 2;
    const Vec3 view(nx * HalfWidth(), ny * orthographicSize, distance);
    return Object().Position() + Object().Rotation() * view;
}

Vec3 Camera::WorldToView(const Vec3& world) const {
    return glm::inverse(Object().Rotation()) * (world - Object().Position());
}

Vec2 Camera::WorldToScreen(const Vec3& world) const {
    const Vec3 view = WorldToView(world);
    const float nx = view.x / HalfWidth();
    const float ny = view.y / orthographicSize;
    return {(nx + 1) * 0.5f * kCanvasWidth, (1 - ny) * 0.5f * kCanvasHeight};
}

void Camera::Awake() {
    if (!Find<Camera>()) Registry().Set<Camera>(this);
}

void Camera::OnDestroy() {
    // A camera that is not the registered one must leave the entry alone.
    if (Find<Camera>() == this) Registry().Set<Camera>(nullptr);
}

}  // namespace zentrak
