#pragma once
// SceneObject: a node of the scene graph with a name, a tag, an active flag, a transform,
// children and components. An object owns its children and its components.
//
// Objects are made by Scene (CreateObject, CreateTemplate, Instantiate). A template and its
// descendants are not live: their components are never awakened or updated; copies of them are.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class Scene;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Identity.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Activity: own flag, and effective (own flag and every ancestor's).
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t i) const { return *children_[i]; }
    // Creates a child (live when this object is live). The child is active.
    SceneObject& CreateChild(std::string name);
    // Moves this object under parent (nullptr: the top of the scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local ones are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Descendant by name path ("a/b"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    bool IsLive() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }
    Scene& GetScene() const { return *scene_; }

    // Transform. Rotations are quaternions; Euler angles are degrees about x, y, z.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; }
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LossyScale() const;
    // Turns the object about its own axis by degrees.
    void Rotate(const Vec3& localAxis, float degrees);
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Components. Lookups scan the object's list: use them at set-up and keep the result.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t i) const { return *components_[i]; }

    // Calls OnMessage(name) on every component of this object (not its children).
    void SendMessage(std::string_view name);

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name, bool live);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkActive(bool now);
    void NotifyActivation(bool now);
    void ApplyActivation(bool nowActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_;
    bool live_;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace zentrak
