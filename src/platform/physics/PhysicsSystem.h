#pragma once
// PhysicsSystem: 2D trigger contacts between colliders, stepped once per frame in the physics phase.
//
// Design notes:
// - Every enabled collider of an active object has its own Box2D body (static, or dynamic with no
//   gravity and no sleep when the collider asks for it: Box2D only pairs a dynamic body with
//   others, and a sleeping body stops reporting). Bodies are moved with SetTransform to their
//   objects' world pose before every step; a change of world scale rebuilds the shape.
// - After each step the touching contacts are gathered per collider pair and reported in three
//   passes: begin (pairs new in this step), stay (pairs that were touching before and still are),
//   end (pairs no longer touching). A pair is reported once per step however many convex pieces touch.
// - A collider that is disabled, deactivated or destroyed while overlapping ends its pairs: the
//   other side hears the end at once (inside a report pass: in that step's end pass).
// - Reports go to the enabled components of active, not destroyed objects only.
// - Nothing is allocated per step in steady play (Box2D pools its own blocks).
// - Removing a collider costs the same however many there are, so that a crowded piece is torn
//   down in linear time: its place in the list is emptied (the list closes up at the next sync, in
//   one pass) and its body is destroyed right after the next step. Box2D scans its buffer of
//   moved proxies for every proxy it destroys, and that buffer holds every body made or moved
//   since the last step: a chain of pieces laid in the same frame as the old one is torn down.
//   Until then the body's fixtures answer to no collider.

#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Scene.h"
#include "platform/physics/Collider2D.h"

class b2World;

namespace zentrak {

class PhysicsSystem final : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void Step(float dt) override;

    // The collider under a world point, or nullptr. Top-most: the one nearest the camera (lowest
    // world z); on a tie the one whose object is higher in the hierarchy (a touch on a compound
    // object picks its root); then the one registered last. Transform changes since the last step count.
    Collider2D* Pick(Vec2 world);
    SceneObject* PickObject(Vec2 world);

    // Moves every body to its object's current world pose (done before each step and each pick).
    void SyncTransforms();

    size_t ColliderCount() const { return colliders_.size() - holes_; }
    // Pairs touching as of the last step.
    size_t TouchingPairCount() const { return pairs_.size(); }

    // Called by colliders when they are enabled / disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    enum class Report { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a;  // lower registration order
        Collider2D* b;
        bool seen;     // touching in the current step
        bool entered;  // began in the current step
        bool lost;     // a side left the world during the report passes
    };

    void Sync(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void Deliver(Collider2D& self, Collider2D& other, Report report);
    void DeliverPair(Pair& pair, Report report);

    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;  // in registration order; null where one was removed
    size_t holes_ = 0;                    // nulls in colliders_
    std::vector<b2Body*> retired_;        // bodies of removed colliders, destroyed after the next step
    std::vector<Pair> pairs_;
    std::vector<ColliderPart> parts_;  // scratch for shape rebuilds
    uint32_t nextOrder_ = 1;
    bool reporting_ = false;
};

}  // namespace zentrak
