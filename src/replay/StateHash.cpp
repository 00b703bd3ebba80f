/*
 * Feeds the ball, then the camera follower, then the level pieces into one running FNV-1a
 * accumulator and returns its 64-bit value. Each step works on the result of the one before, so
 * the order of the Add calls is part of the hash: adding, dropping or moving a field changes the
 * results, and checkpoints recorded before no longer match. A part that the play field does not
 * have adds nothing.
 */
#include "replay/StateHash.h"

#include <cstring>

#include "app/world/PlayfieldScene.h"
#include "platform/base/SceneObject.h"
#include "platform/render/Camera.h"
#include "playfield/CameraFollower.h"
#include "playfield/LevelGenerator.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

// FNV-1a over the bytes of each value as it is held.
class Fnv {
public:
    template <typename T>
    void Add(const T& value) {
        // Takes the raw bytes, so 0.0f and -0.0f hash differently although they compare equal. A
        // struct with padding would bring in undefined bytes; Vec3 and Quat therefore have their
        // own overloads, which go component by component.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
    }
    void Add(const Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quat& q) {
        Add(q.w);
        Add(q.x);
        Add(q.y);
        Add(q.z);
    }
    void Object(const SceneObject& o) {
        Add(o.ActiveSelf());
        // A hidden object counts by its flag alone: whatever place or children it still holds
        // cannot make two runs differ.
        if (!o.ActiveSelf()) return;
        Add(o.LocalPosition());
        Add(o.LocalRotation());
        Add(o.LocalScale());
        for (size_t i = 0; i < o.ChildCount(); ++i) Object(o.Child(i));
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateHash::Of(const PlayfieldScene& playfield) {
    Fnv h;
    if (const Player* p = playfield.GetPlayer()) {
        // The ball and its core (whose size is its collider's); its hint and glow are only drawn.
        h.Add(p->Object().LocalPosition());
        if (p->playerCore) h.Object(*p->playerCore);
        h.Add(static_cast<int>(p->state));
        h.Add(p->shield);
        h.Add(p->wing);
        h.Add(p->exitBuffer);
        h.Add(p->floorOn);
        h.Add(p->holding);
        h.Add(p->position);
    }
    if (const CameraFollower* c = playfield.GetCamera()) {
        h.Add(c->Object().LocalPosition());
        h.Add(c->Object().LocalRotation());
        h.Add(c->speed);
        h.Add(static_cast<int>(c->state));
        if (const Camera* camera = c->Object().GetComponent<Camera>()) h.Add(camera->OrthographicSize());
    }
    if (const LevelGenerator* g = playfield.GetGenerator()) {
        if (g->startLevelItem) h.Object(*g->startLevelItem);
        for (const SceneObject* piece : g->liveLevelItems) h.Object(*piece);
        h.Add(g->currLevelItemPos);
    }
    return h.Value();
}

uint64_t StateHash::Chain(uint64_t chain, uint64_t checkpoint) {
    // Starts afresh with the old chain value as the first input, so the same checkpoints in
    // another order give another chain.
    Fnv h;
    h.Add(chain);
    h.Add(checkpoint);
    return h.Value();
}

}  // namespace zentrak
