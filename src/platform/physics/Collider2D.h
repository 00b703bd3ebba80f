#pragma once
// Collider2D: a trigger area of a scene object in the plane z = 0. Every collider is a trigger:
// overlaps are reported, nothing is pushed. While its object is active and the collider enabled it
// is registered with the PhysicsSystem, which reports overlap begin / stay / end to every enabled
// component of the two objects (OnTriggerEnter2D / Stay2D / Exit2D, Component.h).
//
// Shapes are given in the object's local units (offset included) and follow the object's world
// position, rotation about z and world scale. An object may carry several colliders.
//
// Overlaps are only detected when one of the two colliders has dynamicBody set: give it to the few
// moving things that meet the level (the ball), leave the level's colliders static.

#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Math.h"

class b2Body;

namespace zentrak {

class PhysicsSystem;

// Axis-aligned box in world units.
struct Bounds2D {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// One convex piece of a collider in local units: a circle or a convex polygon of up to 8 points.
struct ColliderPart {
    static constexpr int kMaxPoints = 8;
    bool circle = false;
    Vec2 center{0, 0};
    float radius = 0;
    int count = 0;
    Vec2 points[kMaxPoints];
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other)
        : Component(other), offset(other.offset), dynamicBody(other.dynamicBody) {}

    Vec2 offset{0, 0};         // local units
    bool dynamicBody = false;  // see the file note

    // The world box around the shape as the object stands now (also for inactive objects and templates).
    Bounds2D WorldBounds() const;
    // The convex pieces in local units, offset included. out is cleared first.
    virtual void BuildParts(std::vector<ColliderPart>& out) const = 0;

protected:
    // Whether the shape settings differ from those of the last build (checked every step, so
    // settings may change at any time), and taking them as built.
    virtual bool ShapeChanged() const = 0;
    virtual void KeepBuiltShape() = 0;
    Vec2 builtOffset_{0, 0};

public:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    uint32_t order_ = 0;  // registration order: fixes the order of reports
    size_t slot_ = 0;     // place in the system's list
    Vec2 bodyPosition_{0, 0};
    float bodyAngle_ = 0;
    Vec2 bodyScale_{0, 0};
    bool shapeDirty_ = true;  // rebuild at the next sync (newly registered)
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;  // local units; scaled by the larger of the object's x and y scale
    void BuildParts(std::vector<ColliderPart>& out) const override;

protected:
    bool ShapeChanged() const override { return radius != builtRadius_ || offset != builtOffset_; }
    void KeepBuiltShape() override {
        builtRadius_ = radius;
        builtOffset_ = offset;
    }

private:
    float builtRadius_ = 0;
};

// Base of the colliders whose whole shape is one size (box, cross).
template <class Derived>
class SizedCollider2D : public ComponentOf<Derived, Collider2D> {
public:
    explicit SizedCollider2D(Vec2 initialSize) : size(initialSize) {}
    Vec2 size;  // local units

protected:
    bool ShapeChanged() const override { return size != builtSize_ || this->offset != this->builtOffset_; }
    void KeepBuiltShape() override {
        builtSize_ = size;
        this->builtOffset_ = this->offset;
    }

private:
    Vec2 builtSize_{0, 0};
};

class BoxCollider2D : public SizedCollider2D<BoxCollider2D> {
public:
    BoxCollider2D() : SizedCollider2D(Vec2(1, 1)) {}
    void BuildParts(std::vector<ColliderPart>& out) const override;
};

// A simple polygon (convex or not, either winding); a concave one is cut into triangles.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vec2> points;  // local units
    void BuildParts(std::vector<ColliderPart>& out) const override;

protected:
    bool ShapeChanged() const override { return points != builtPoints_ || offset != builtOffset_; }
    void KeepBuiltShape() override {
        builtPoints_ = points;
        builtOffset_ = offset;
    }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace zentrak
