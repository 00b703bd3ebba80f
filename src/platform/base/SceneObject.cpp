/*
 * Implements the object tree: activity, parenting, transforms and the attaching of components.
 * Position, rotation and scale are stored relative to the parent, and world values are worked out
 * on each call by walking up parent_. Activity is instead cached in activeInHierarchy_, so a
 * change of the object's own switch or of its parent must pass through RefreshActive. That in turn
 * has the scene awaken, enable or disable the components.
 */
#include "platform/base/SceneObject.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Scene.h"

namespace zentrak {

// Starts as active; CreateChild and Scene::Copy overwrite this with the state that follows from
// the parent.
SceneObject::SceneObject(Scene& scene, std::string name, bool live)
    : scene_(&scene), name_(std::move(name)), activeInHierarchy_(true), live_(live) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    // Switching on a child of an inactive parent changes only its own flag: the result stays false
    // and no callback runs.
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // The whole subtree takes its new state before any callback runs, so that an Awake, OnEnable
    // or OnDisable sees its children as they now are.
    MarkActive(now);
    NotifyActivation(now);
}

// A child that is switched off itself is skipped with its subtree, which is inactive whatever
// happens above it.
void SceneObject::MarkActive(bool now) {
    activeInHierarchy_ = now;
    for (auto& child : children_)
        if (child->activeSelf_) child->MarkActive(now);
}

void SceneObject::NotifyActivation(bool now) {
    if (activeInHierarchy_ != now) return;  // changed again by a callback, which told its subtree itself
    // Templates and destroyed objects take the new flags but run no callbacks.
    if (live_ && !destroyed_) ApplyActivation(now);
    // Index loop: a callback may add children.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->NotifyActivation(now);
}

void SceneObject::ApplyActivation(bool nowActive) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) {
            if (scene_->loading_) continue;  // the load awakens it when it ends
            // A component added by a callback in this loop was already awakened by Attach; this
            // check and the one in Enable keep it from happening twice.
            if (!c.awoken_) scene_->Awaken(c);
            scene_->Enable(c);
        } else {
            scene_->Disable(c);
        }
    }
}

// Takes live_ from the parent, so a child of a template belongs to the template and its components
// are not awakened.
SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(*scene_, std::move(name), live_));
    child->parent_ = this;
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return *children_.back();
}

// The new parent must not be the object itself or one of its descendants, or the walks up parent_
// would never end.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(parent == nullptr || parent->live_ == live_);
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    // Holds the only ownership until the object is in its new list.
    std::unique_ptr<SceneObject> self = scene_->Detach(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else if (live_) {
        scene_->roots_.push_back(std::move(self));
    } else {
        scene_->templates_.push_back(std::move(self));
    }
    // Needs parent_ already changed, because the setters convert through the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
        // A world scale of 2 under a parent scaled by 4 gives 0.5; an axis on which the parent has
        // scale 0 gets 0 instead of a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Done last, so that callbacks see the object in its new place.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        // Siblings may share a name: for "a/b", if the first "a" has no "b", the next "a" is
        // tried.
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = QuatFromEuler(degrees);
}

Mat4 SceneObject::LocalToWorld() const {
    // Read from right to left for a point: scale, then rotation, then translation, and after that
    // the parent's matrix.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 SceneObject::Position() const {
    return parent_ ? Vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void SceneObject::SetPosition(const Vec3& world) {
    // Undoes the parent's matrix, which therefore must be invertible: no axis above this object
    // may have scale 0.
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(world, 1)) : world;
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(const Quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

Vec3 SceneObject::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void SceneObject::SetEulerAngles(const Vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplies axis by axis and ignores rotation: (2, 1, 1) over (3, 3, 3) gives (6, 3, 3), which is
// exact only while the axes stay aligned.
Vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::Rotate(const Vec3& localAxis, float degrees) {
    // Multiplying on the right turns about the object's own axis; the axis must not have zero
    // length, as it is normalized.
    localRotation_ = localRotation_ * AngleAxis(glm::radians(degrees), glm::normalize(localAxis));
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * glm::vec4(local, 1));
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    // Components of a template stay asleep. On a live but inactive object outside a load they wait
    // for ApplyActivation.
    if (!live_) return;
    if (scene_->loading_) {
        scene_->loadQueue_.push_back(&c);
    } else if (activeInHierarchy_) {
        scene_->Awaken(c);
        scene_->Enable(c);
    }
}

void SceneObject::SendMessage(std::string_view name) {
    // Disabled components and inactive objects get the message too, but children do not. The index
    // loop also reaches components that a handler adds.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnMessage(name);
}

}  // namespace zentrak
