/*
 * Keeps object pools in a map keyed by name and passes spawn, return, clear and reset calls on to
 * them. Spawn and Despawn share GetPool for the lookup, so a pool must be registered through
 * CreatePool before either has an effect.
 */
#include "playfield/ObjectPoolManager.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace zentrak {
void ObjectPoolManager::CreatePool(std::string_view name, std::unique_ptr<ObjectPool> pool) {
    if (objectsPool.find(name) != objectsPool.end()) return;
    objectsPool.emplace(std::string(name), std::move(pool));
}

ObjectPool* ObjectPoolManager::GetPool(std::string_view name) {
    auto it = objectsPool.find(name);
    if (it == objectsPool.end()) {
        Log::Write(name);
        return nullptr;
    }
    return it->second.get();
}

int ObjectPoolManager::GetPoolAvailableSize(std::string_view name) const {
    auto it = objectsPool.find(name);
    return it == objectsPool.end() ? 0 : it->second->GetAvailableObjectsSize();
}

SceneObject* ObjectPoolManager::Spawn(std::string_view name, const Vec3& position) {
    if (objectsPool.empty()) return nullptr;
    ObjectPool* pool = GetPool(name);
    return pool ? &pool->Spawn(position, Quat(1, 0, 0, 0)) : nullptr;
}

void ObjectPoolManager::Despawn(std::string_view name, SceneObject& target) {
    if (objectsPool.empty()) return;
    if (ObjectPool* pool = GetPool(name)) pool->Despawn(target);
}

void ObjectPoolManager::Clear(const std::vector<std::string>& exceptionKeys) {
    // Names are gathered first and erased after the loop, because erasing an entry while the
    // range-for stands on it would invalidate its iterator.
    std::vector<std::string> removed;
    for (auto& [name, pool] : objectsPool) {
        if (std::find(exceptionKeys.begin(), exceptionKeys.end(), name) != exceptionKeys.end()) continue;
        // The instances have to be destroyed before the entry goes: erasing it alone drops the
        // pool and leaves them in the scene.
        pool->Clear();
        removed.push_back(name);
    }
    for (const std::string& name : removed) objectsPool.erase(name);
}

void ObjectPoolManager::Reset() {
    for (auto& entry : objectsPool) entry.second->Reset();
}

}  // namespace zentrak
