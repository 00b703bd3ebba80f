#pragma once
// Camera: an orthographic view of the world from its object's position and rotation, looking along
// the object's local +z (a camera at z = -10 sees the plane z = 0). It maps the portrait canvas
// (kCanvasWidth × kCanvasHeight pixels, origin top left, y down) onto a window of the world
// 2 × orthographicSize high; a tilt of the object (a shake) tilts the view.
//
// The first camera awakened becomes the main one (the scene registry's Camera) until it is destroyed.

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;  // half the view height, world units
    Color backgroundColor{0, 0, 0, 1};

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& c) { backgroundColor = c; }
    float HalfWidth() const;  // world units

    // The world point under canvas point, `distance` units in front of the camera.
    Vec3 ScreenToWorld(Vec2 canvasPoint, float distance) const;
    // The canvas point a world point is drawn at (depth ignored: the view is orthographic).
    Vec2 WorldToScreen(const Vec3& world) const;
    // World to the camera's own axes (x right, y up, z forward), and back.
    Vec3 WorldToView(const Vec3& world) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zentrak
