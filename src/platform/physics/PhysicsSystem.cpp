/*
 * Keeps one Box2D body with sensor fixtures for each registered collider and turns Box2D's
 * contacts into trigger reports. Step syncs changed transforms and shapes, lets the world find
 * contacts, matches them with the pairs kept in pairs_ from the step before, and then reports
 * enters, stays and exits in that order. The body of a removed collider lives on until the next
 * Step, and its place in colliders_ stays null until the next sync. Pick asks the same bodies,
 * after a sync of its own.
 */
#include "platform/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/base/SceneObject.h"
#include "platform/math/StableMath.h"

namespace zentrak {
namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// The z angle of a world rotation: where it turns the x axis in the plane.
float PlaneAngle(const Quat& q) {
    // A quarter turn about z sends (1, 0, 0) to (0, 1, 0), and atan2(1, 0) is pi/2. StableAtan2
    // keeps the last step equal on every build.
    const Vec3 x = q * Vec3(1, 0, 0);
    return StableAtan2(x.y, x.x);
}

// Box2D welds points closer than its slop and asserts on what is left of a sliver: such pieces
// are left out.
bool SolidPolygon(const b2Vec2* p, int n) {
    if (n < 3) return false;
    float a = 0;
    for (int i = 0; i < n; ++i) {
        a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
        for (int k = i + 1; k < n; ++k)
            if (b2DistanceSquared(p[i], p[k]) < b2_linearSlop * b2_linearSlop) return false;
    }
    // a is twice the signed area; fabs is needed because a mirrored scale or a clockwise outline
    // makes it negative.
    return std::fabs(a) * 0.5f >= 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Sleeping bodies would stop having their contacts updated. Continuous collision ignores
    // sensors, and every fixture made here is one.
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(false);
    colliders_.reserve(256);
    retired_.reserve(256);
    pairs_.reserve(64);
    parts_.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        c->system_ = nullptr;
        c->body_ = nullptr;  // freed with the world
    }
}

void PhysicsSystem::Add(Collider2D& c) {
    if (c.system_) return;
    c.system_ = this;
    c.order_ = nextOrder_++;
    b2BodyDef def;
    def.type = c.dynamicBody ? b2_dynamicBody : b2_staticBody;
    def.gravityScale = 0;
    def.allowSleep = false;
    def.awake = true;
    c.body_ = world_->CreateBody(&def);
    // Makes Sync below build the fixtures, as the new body has none even when the settings match
    // the last build.
    c.shapeDirty_ = true;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    Sync(c);
}

void PhysicsSystem::Remove(Collider2D& c) {
    if (c.system_ != this) return;
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.a != &c && p.b != &c) {
            ++i;
            continue;
        }
        if (reporting_) {
            p.lost = true;  // the end pass of this step reports it
            ++i;
            continue;
        }
        // p would dangle after the erase, so a copy is reported. Erasing first also means that a
        // Remove from within a callback cannot find this pair and report its exit again.
        Pair ended = p;
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
        DeliverPair(ended, Report::Exit);
        // The callbacks may have removed more pairs: start over from the front.
        i = 0;
    }
    // Queries may still hit the retired body; a zero pointer tells Pick to skip it.
    for (b2Fixture* f = c.body_->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    retired_.push_back(c.body_);
    c.body_ = nullptr;
    c.system_ = nullptr;
    // A hole keeps the slot_ of the others valid; SyncTransforms closes it and renumbers them.
    colliders_[c.slot_] = nullptr;
    ++holes_;
}

void PhysicsSystem::BuildFixtures(Collider2D& c) {
    b2Body* body = c.body_;
    while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
    c.BuildParts(parts_);
    c.KeepBuiltShape();
    // A Box2D transform has no scale, so it is multiplied into the shapes, and Sync must store
    // bodyScale_ before it calls this. CreateFixture copies the shape, so the local shapes may go
    // out of scope.
    const Vec2 s = c.bodyScale_;
    const float maxScale = std::max(std::fabs(s.x), std::fabs(s.y));
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ColliderPart& part : parts_) {
        if (part.circle) {
            b2CircleShape circle;
            circle.m_p.Set(part.center.x * s.x, part.center.y * s.y);
            circle.m_radius = part.radius * maxScale;
            if (circle.m_radius <= 0) continue;
            def.shape = &circle;
            body->CreateFixture(&def);
            continue;
        }
        b2Vec2 pts[ColliderPart::kMaxPoints];
        for (int i = 0; i < part.count; ++i) pts[i].Set(part.points[i].x * s.x, part.points[i].y * s.y);
        if (!SolidPolygon(pts, part.count)) continue;
        b2PolygonShape polygon;
        polygon.Set(pts, part.count);
        def.shape = &polygon;
        body->CreateFixture(&def);
    }
    c.shapeDirty_ = false;
}

void PhysicsSystem::Sync(Collider2D& c) {
    const SceneObject& o = c.Object();
    const Vec2 position(o.Position());
    const float angle = PlaneAngle(o.Rotation());
    const Vec2 scale(o.LossyScale());
    const b2BodyType type = c.dynamicBody ? b2_dynamicBody : b2_staticBody;
    if (c.body_->GetType() != type) c.body_->SetType(type);  // set after the collider was enabled
    if (c.shapeDirty_ || scale != c.bodyScale_ || c.ShapeChanged()) {
        c.bodyScale_ = scale;
        BuildFixtures(c);
    }
    if (position != c.bodyPosition_ || angle != c.bodyAngle_) {
        c.bodyPosition_ = position;
        c.bodyAngle_ = angle;
        c.body_->SetTransform(b2Vec2(position.x, position.y), angle);
    }
}

void PhysicsSystem::SyncTransforms() {
    if (holes_ > 0) {
        std::erase(colliders_, nullptr);
        for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
        holes_ = 0;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
}

void PhysicsSystem::Step(float dt) {
    SyncTransforms();
    // Nothing pushes the bodies, so one iteration of each solver is enough; with dt 0 Box2D still
    // updates the contacts.
    world_->Step(dt > 0 ? dt : 0, 1, 1);
    // Must come before the contact loop: DestroyBody drops the body's contacts too, so ColliderOf
    // returns no null there.
    for (b2Body* body : retired_) world_->DestroyBody(body);  // the moved-proxy buffer is empty now
    retired_.clear();

    for (Pair& p : pairs_) p.seen = false;
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a == b) continue;
        // The collider registered first becomes a, so a pair has one form whichever way Box2D
        // orders the fixtures, and several touching pieces of the same two colliders share one
        // entry.
        if (a->order_ > b->order_) std::swap(a, b);
        auto it =
            std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == a && p.b == b; });
        if (it != pairs_.end()) {
            it->seen = true;
        } else {
            pairs_.push_back({a, b, true, true, false});
        }
    }

    // Callbacks may disable colliders (marking pairs lost) but never add pairs, so indices hold.
    reporting_ = true;
    // Two colliders that touch for three steps get Enter, Stay, Stay, and then Exit in the fourth.
    // entered is cleared only in the last pass, which keeps a new pair out of the Stay pass.
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].entered && !pairs_[i].lost) DeliverPair(pairs_[i], Report::Enter);
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].seen && !pairs_[i].entered && !pairs_[i].lost) DeliverPair(pairs_[i], Report::Stay);
    for (size_t i = 0; i < pairs_.size(); ++i) {
        pairs_[i].entered = false;
        if (!pairs_[i].seen || pairs_[i].lost) DeliverPair(pairs_[i], Report::Exit);
    }
    reporting_ = false;
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen || p.lost; });
}

void PhysicsSystem::DeliverPair(Pair& pair, Report report) {
    Collider2D& a = *pair.a;
    Collider2D& b = *pair.b;
    Deliver(a, b, report);
    Deliver(b, a, report);
}

void PhysicsSystem::Deliver(Collider2D& self, Collider2D& other, Report report) {
    SceneObject& o = self.Object();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        // Asked again before each component, since the previous callback may have destroyed or
        // deactivated the object. An object already inactive gets no report, not even Exit.
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        Component& c = o.ComponentAt(i);
        if (!c.IsEnabled()) continue;
        switch (report) {
            case Report::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case Report::Stay:
                c.OnTriggerStay2D(other);
                break;
            case Report::Exit:
                c.OnTriggerExit2D(other);
                break;
        }
    }
}

Collider2D* PhysicsSystem::Pick(Vec2 world) {
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        Collider2D* best = nullptr;
        float bestZ = 0;
        int bestDepth = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !f->TestPoint(point)) return true;  // a removed collider's body, not yet destroyed
            const float z = c->Object().Position().z;
            const int depth = Depth(c->Object());
            // The lowest z wins, then the object nearer its root, then the collider registered
            // last, so the answer does not depend on the order in which Box2D visits the fixtures.
            // At equal z a parent at depth 1 beats its child at depth 2.
            if (!best || z < bestZ ||
                (z == bestZ && (depth < bestDepth || (depth == bestDepth && c->order_ > best->order_)))) {
                best = c;
                bestZ = z;
                bestDepth = depth;
            }
            return true;
        }
    } query;
    query.point.Set(world.x, world.y);
    b2AABB box;
    // The small box only gathers candidates; TestPoint decides with the exact point.
    box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&query, box);
    return query.best;
}

SceneObject* PhysicsSystem::PickObject(Vec2 world) {
    Collider2D* c = Pick(world);
    return c ? &c->Object() : nullptr;
}

}  // namespace zentrak
