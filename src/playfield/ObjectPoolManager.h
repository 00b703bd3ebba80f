#pragma once
// ObjectPoolManager: one world's object pools, by name (the world owns it and names it in its
// registry; components ask Get<ObjectPoolManager>()). Callers spawn and return
// instances by pool name only; the manager owns the registered pools.
//
// An unknown name writes the name as a log line (GetPool, Spawn, Despawn); an empty registry
// answers none silently. Lookups by name allocate nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "playfield/ObjectPool.h"

namespace zentrak {

class ObjectPoolManager {
public:
    // Dropping the manager drops its pools without touching their instances: the world tears
    // its scene down first.
    ObjectPoolManager() = default;
    ObjectPoolManager(const ObjectPoolManager&) = delete;
    ObjectPoolManager& operator=(const ObjectPoolManager&) = delete;

    // Registers pool under name; a name already taken keeps its first pool (the new one is dropped,
    // its instances stay in the scene).
    void CreatePool(std::string_view name, std::unique_ptr<ObjectPool> pool);
    // The registered pool, or nullptr after logging the name.
    ObjectPool* GetPool(std::string_view name);
    // Available instances of the named pool; 0 for an unknown name, without a log line.
    int GetPoolAvailableSize(std::string_view name) const;
    int GetPoolCount() const { return static_cast<int>(objectsPool.size()); }
    // An instance of the named pool at position with no rotation, or nullptr.
    SceneObject* Spawn(std::string_view name, const Vec3& position);
    // Returns target to the named pool; with an unknown name target stays as it is.
    void Despawn(std::string_view name, SceneObject& target);
    // Destroys and unregisters every pool whose name is not in exceptionKeys (all when empty).
    void Clear(const std::vector<std::string>& exceptionKeys = {});
    // Takes every instance of every pool back.
    void Reset();

    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> objectsPool;
};

}  // namespace zentrak
