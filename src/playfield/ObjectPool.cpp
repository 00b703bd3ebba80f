/*
 * Recycles copies of one template through two lists: allObjects keeps them in creation order,
 * availableObjects is the stack of idle ones. GetObject only makes a copy, and its callers here
 * register it in both lists. Spawn takes a copy off the stack and switches it on; Despawn and
 * Reset put copies back switched off.
 */
#include "playfield/ObjectPool.h"

#include <string>

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"

namespace zentrak {

ObjectPool::ObjectPool(SceneObject& poolObject_, int initialCapacity, InitAction initAction_)
    : poolObject(&poolObject_), initAction(std::move(initAction_)) {
    for (int i = 0; i < initialCapacity; ++i) {
        SceneObject& instance = GetObject();
        // GetObject numbers a copy by allObjects.size() + 1, so each must be listed before the
        // next is made: with two listed, the next ends in _3.
        allObjects.push_back(&instance);
        availableObjects.push_back(&instance);
    }
}

SceneObject& ObjectPool::GetObject() {
    SceneObject& instance = poolObject->GetScene().Instantiate(*poolObject);
    instance.SetName(poolObject->Name() + "_" + std::to_string(allObjects.size() + 1));
    if (initAction) initAction(instance);
    SetActive(instance, false);
    return instance;
}

SceneObject& ObjectPool::Spawn(const Vec3& position, const Quat& rotation) {
    go = nullptr;
    if (availableObjects.empty()) {
        go = &GetObject();
        allObjects.push_back(go);
        availableObjects.push_back(go);
    }
    go = availableObjects.back();
    availableObjects.pop_back();
    go->SetPosition(position);
    go->SetRotation(rotation);
    // Activated last, so the copy goes live at its new place and not where it was returned.
    SetActive(*go, true);
    return *go;
}

bool ObjectPool::Despawn(SceneObject& target) {
    availableObjects.push_back(&target);
    SetActive(target, false);
    return true;
}

void ObjectPool::Clear() {
    for (SceneObject* instance : allObjects) instance->GetScene().Destroy(*instance);
    availableObjects.clear();
    allObjects.clear();
    availableObjects.shrink_to_fit();
    allObjects.shrink_to_fit();
    go = nullptr;
}

void ObjectPool::Reset() {
    availableObjects.clear();
    for (SceneObject* instance : allObjects) {
        SetActive(*instance, false);
        availableObjects.push_back(instance);
    }
}

void ObjectPool::SetActive(SceneObject& target, bool value) {
    target.SetActive(value);
}

}  // namespace zentrak
