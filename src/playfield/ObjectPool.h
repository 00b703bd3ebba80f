#pragma once
// ObjectPool: the inactive copies ("instances") of one template, handed out and taken back so
// that play does not create and destroy scene objects.
//
// Instances are named "<template>_<n>", n counting from 1 in order of creation. Handing out is last
// in, first out. The pool never shrinks on its own; an empty stack grows it by one instance. A
// spawn or a return allocates nothing while an instance is available. Callers return each handed
// out instance exactly once: the pool does not check, and a double return would let two spawns
// share one instance.

#include <functional>
#include <vector>

#include "platform/base/Math.h"

namespace zentrak {

class SceneObject;

class ObjectPool {
public:
    using InitAction = std::function<void(SceneObject&)>;

    // Copies initialCapacity instances of poolObject (not owned) at once; initAction, when set,
    // runs once on each new instance right after it is copied.
    ObjectPool(SceneObject& poolObject, int initialCapacity, InitAction initAction = {});
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new inactive instance, not yet in either collection.
    SceneObject& GetObject();
    // An available instance (a new one when none is), placed, activated.
    SceneObject& Spawn(const Vec3& position, const Quat& rotation);
    // Takes target back inactive; always true.
    bool Despawn(SceneObject& target);
    int GetAvailableObjectsSize() const { return static_cast<int>(availableObjects.size()); }
    // Destroys every instance; the pool is unusable afterwards.
    void Clear();
    // Takes every instance back; the one created last is handed out first.
    void Reset();
    void SetActive(SceneObject& target, bool value);

    SceneObject* poolObject;
    std::vector<SceneObject*> availableObjects;  // a stack: the back is handed out next
    std::vector<SceneObject*> allObjects;        // in order of creation
    InitAction initAction;
    SceneObject* go = nullptr;
};

}  // namespace zentrak
