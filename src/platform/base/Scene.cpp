/*
 * Runs the life of scene objects and their components, from awakening through the frame loop to
 * destruction. Awaken enters a component in components_ and pendingStart_; Tick then starts it
 * once it is active and enabled, and updates it from there on. Destroy only marks and queues a
 * live object, and FlushDestroyed later runs the callbacks and frees it. The work lists hold raw
 * pointers while the object tree holds the ownership, so the lists must be purged before an object
 * is freed.
 */
#include "platform/base/Scene.h"

#include <algorithm>
#include <cassert>

namespace zentrak {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame times summed: a 1 s delay is due after 60 frames of 1/60
}

// Follows object_ without a check, as do the next three methods, so the component must already be
// attached to an object.
Scene& Component::GetScene() const {
    return object_->GetScene();
}
Services& Component::Registry() const {
    return object_->GetScene().Registry();
}
float Component::DeltaTime() const {
    return object_->GetScene().Time().deltaTime;
}
bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake only the flag is stored; Enable reads it once the component is awakened.
    if (!object_ || !object_->IsLive() || !awoken_) return;
    Scene& scene = object_->GetScene();
    if (on) {
        scene.Enable(*this);
    } else {
        scene.Disable(*this);
    }
}

Scene::Scene() {
    components_.reserve(1024);
    pendingStart_.reserve(256);
    delayed_.reserve(64);
}

Scene::~Scene() {
    // Tear down live objects so that OnDestroy unsubscribes every handler, also on objects that an
    // OnDestroy made meanwhile (a few rounds at most; a chain without end is cut off).
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // Destroy leaves roots_ untouched for live objects, so this loop can walk it; the removal
        // happens in FlushDestroyed.
        for (auto& root : roots_) Destroy(*root);
        FlushDestroyed();
    }
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), true)));
    return *roots_.back();
}

SceneObject& Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), false)));
    return *templates_.back();
}

void Scene::Load(const std::function<void(Scene&)>& build) {
    // While this is set, Attach and AwakenSubtree put components in loadQueue_ instead of
    // awakening them.
    loading_ = true;
    build(*this);
    loading_ = false;
    // Index loop: an Awake may add components, which are awakened at once (loading_ is off).
    for (size_t i = 0; i < loadQueue_.size(); ++i) {
        Component& c = *loadQueue_[i];
        // A component may already be awake here, because an earlier Awake in this loop switched
        // its object on. One on an inactive object is left to its first activation.
        if (c.awoken_ || c.object_->IsDestroyed() || !c.object_->ActiveInHierarchy()) continue;
        Awaken(c);
        Enable(c);
    }
    loadQueue_.clear();
}

// The flag is set before Awake runs, so an Awake that switches its own object off and on does not
// get the component awakened a second time. The order of components_ is also the order of updates.
void Scene::Awaken(Component& c) {
    c.awoken_ = true;
    components_.push_back(&c);
    pendingStart_.push_back(&c);
    c.Awake();
}

// enabledCalled_ pairs the callbacks: OnEnable runs again only after an OnDisable. It is set
// before the callback, so a nested call does nothing.
void Scene::Enable(Component& c) {
    if (!c.enabled_ || c.enabledCalled_ || !c.object_->ActiveInHierarchy()) return;
    c.enabledCalled_ = true;
    c.OnEnable();
}

// Looks only at enabledCalled_, because by now the component may be switched off, its object
// inactive, or the object in teardown.
void Scene::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

// Builds the copy without running a lifecycle callback or entering it in an owner list; the caller
// places the top object and then awakens the tree.
std::unique_ptr<SceneObject> Scene::Copy(const SceneObject& source, SceneObject* parent, bool live) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(*this, source.name_, live));
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    copy->parent_ = parent;
    // Follows the copy's new parent, not the source's: a source that is switched on under an
    // inactive parent gives an active copy at the top of the scene. Parents are set before their
    // children are copied, so the value is ready for them.
    copy->activeInHierarchy_ = source.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localScale_ = source.localScale_;
    for (const auto& c : source.components_) {
        copy->components_.push_back(c->Clone());
        copy->components_.back()->object_ = copy.get();
    }
    for (const auto& child : source.children_) copy->children_.push_back(Copy(*child, copy.get(), live));
    return copy;
}

// Goes depth first, an object's own components before its children. Outside a load nothing happens
// to an inactive object here; ApplyActivation awakens its components later.
void Scene::AwakenSubtree(SceneObject& object) {
    if (!object.activeInHierarchy_) {
        // Awakened when first activated; a load in progress queues them like any other.
        if (loading_)
            for (auto& c : object.components_) loadQueue_.push_back(c.get());
        for (auto& child : object.children_) AwakenSubtree(*child);
        return;
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (loading_) {
            loadQueue_.push_back(&c);
            continue;
        }
        Awaken(c);
        Enable(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) AwakenSubtree(*object.children_[i]);
}

SceneObject& Scene::Instantiate(const SceneObject& source) {
    const Vec3 worldPos = source.Position();
    const Quat worldRot = source.Rotation();
    auto copy = Copy(source, nullptr, true);
    // The copy has no parent, so the source's world pose becomes its local one. The scale stays
    // the source's local scale, without the factors of the source's parents.
    copy->localPosition_ = worldPos;
    copy->localRotation_ = worldRot;
    SceneObject& ref = *copy;
    // Placed in roots_ before awakening, so that an Awake can already find the object by name or
    // tag.
    roots_.push_back(std::move(copy));
    AwakenSubtree(ref);
    return ref;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    if (!object.live_) {
        Detach(object);  // the returned owner frees the template and its subtree here
        return;
    }
    // Marking the subtree makes a later Destroy of a descendant do nothing. A descendant destroyed
    // earlier is already queued by itself, so the queue can hold both a child and its ancestor.
    auto mark = [](auto&& self, SceneObject& o) -> void {
        o.destroyed_ = true;
        for (auto& child : o.children_) self(self, *child);
    };
    mark(mark, object);
    destroyQueue_.push_back(&object);
}

// Each awake component gets OnDisable if it was enabled, then OnDestroy, and only then loses its
// subscriptions. Components that never awoke get no callback.
void Scene::TearDown(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        Disable(c);
        if (c.awoken_) {
            c.awoken_ = false;  // once, even when an ancestor is queued too
            c.OnDestroy();
            c.subscriptions_.RemoveAll();
        }
    }
    // When a child and its ancestor are both queued, a system hears of the child twice, so its
    // handler must accept an object it has already dropped.
    for (auto& list : systems_)
        for (FrameSystem* s : list) s->OnObjectDestroyed(object);
    for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

// Moves ownership out of the one list that holds the object; a caller that ignores the result
// frees the whole subtree. parent_ keeps its old value, which SetParent then replaces.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& owners = object.parent_ ? object.parent_->children_ : (object.live_ ? roots_ : templates_);
    auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& p) { return p.get() == &object; });
    assert(it != owners.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    owners.erase(it);
    return owned;
}

void Scene::FlushDestroyed() {
    if (destroyQueue_.empty()) return;
    // Callbacks may destroy more objects: run them until the queue is stable.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) TearDown(*destroyQueue_[i]);
    // The lists are purged while the objects still exist, because this test reads through the
    // component to its object.
    auto dead = [](const Component* c) { return c->Object().IsDestroyed(); };
    std::erase_if(components_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(delayed_, [&](const DelayedCall& d) { return dead(d.owner); });
    // Free outermost first; an object whose ancestor is also queued goes with that ancestor.
    std::vector<SceneObject*> queue;
    queue.swap(destroyQueue_);
    for (SceneObject* object : queue) {
        bool ancestorQueued = false;
        // A child destroyed before its parent stands earlier in the queue; it is skipped here and
        // freed when the parent is detached.
        for (SceneObject* p = object->parent_; p && !ancestorQueued; p = p->parent_)
            ancestorQueued = std::find(queue.begin(), queue.end(), p) != queue.end();
        if (!ancestorQueued) Detach(*object);
    }
}

namespace {

// First live object, depth first from the roots, that matches.
template <class Roots, class Match>
SceneObject* FindFirst(const Roots& roots, const Match& match) {
    auto walk = [&](auto&& self, SceneObject& o) -> SceneObject* {
        if (!o.IsDestroyed() && match(o)) return &o;
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (SceneObject* found = self(self, o.Child(i))) return found;
        return nullptr;
    };
    for (auto& root : roots)
        if (SceneObject* found = walk(walk, *root)) return found;
    return nullptr;
}

}  // namespace

// Inactive objects match as well; only destroyed ones are passed over, and templates are not
// searched.
SceneObject* Scene::FindByName(std::string_view name) const {
    return FindFirst(roots_, [&](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindFirst(roots_, [&](const SceneObject& o) { return o.CompareTag(tag); });
}

// The phase is the index into systems_, so a new FramePhase value needs a larger array. Tick walks
// these lists directly, so a Step must not add or remove systems of its own phase.
void Scene::AddSystem(FramePhase phase, FrameSystem& system) {
    systems_[static_cast<int>(phase)].push_back(&system);
}

void Scene::RemoveSystem(FrameSystem& system) {
    for (auto& list : systems_) std::erase(list, &system);
}

// With a delay of 0, a call made in Update runs at the end of the same frame, and one made by a
// delayed call runs in the next frame.
void Scene::Invoke(Component& owner, std::function<void()> fn, float delay) {
    delayed_.push_back({&owner, std::move(fn), time_.time + delay, invokeOrder_++});
}

void Scene::CancelInvokes(const Component& owner) {
    std::erase_if(delayed_, [&](const DelayedCall& d) { return d.owner == &owner; });
}

size_t Scene::PendingInvokeCount() const {
    return delayed_.size();
}

void Scene::RunDelayedCalls() {
    const uint64_t cutoff = invokeOrder_;  // calls scheduled by a call run in a later frame
    // The list is searched afresh for each call, because a call may add or cancel entries and so
    // invalidate iterators.
    for (;;) {
        auto best = delayed_.end();
        for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
            if (it->order >= cutoff || it->due > time_.time + kTimeEpsilon) continue;
            // Earliest due first, then the order of scheduling: at time 2.0, a call due at 1.5
            // with order 9 runs before two due at 2.0 with orders 4 and 7.
            if (best == delayed_.end() || it->due < best->due ||
                (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == delayed_.end()) return;
        // Taken out and erased before it runs, since fn may itself change delayed_.
        std::function<void()> fn = std::move(best->fn);
        const bool ownerGone = best->owner->Object().IsDestroyed();  // destroyed earlier in this frame
        delayed_.erase(best);
        if (!ownerGone) fn();
    }
}

void Scene::Tick(float dt) {
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    stage_ = FrameStage::Input;
    for (FrameSystem* s : systems_[static_cast<int>(FramePhase::Input)]) s->Step(dt);
    stage_ = FrameStage::Physics;
    for (FrameSystem* s : systems_[static_cast<int>(FramePhase::Physics)]) s->Step(dt);

    stage_ = FrameStage::Start;
    // Fixed before the loop, so a component awakened by a Start waits for the next frame.
    const size_t starting = pendingStart_.size();
    for (size_t i = 0; i < starting; ++i) {
        Component* c = pendingStart_[i];
        if (c && !c->started_ && !c->object_->IsDestroyed() && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    // Those still disabled or inactive stay in the list and are tried again each frame.
    std::erase_if(pendingStart_, [](const Component* c) { return c->started_; });

    // Components awakened during the updates lie beyond this count, and those awakened by a Start
    // are not started yet, so no update precedes its Start. A callback must not call
    // FlushDestroyed, which shrinks components_ under these loops.
    const size_t count = components_.size();
    stage_ = FrameStage::Update;
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->object_->IsDestroyed() && c->IsActiveAndEnabled()) c->Update();
    }
    stage_ = FrameStage::LateUpdate;
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->object_->IsDestroyed() && c->IsActiveAndEnabled()) c->LateUpdate();
    }

    stage_ = FrameStage::Tweens;
    for (FrameSystem* s : systems_[static_cast<int>(FramePhase::Tweens)]) s->Step(dt);
    stage_ = FrameStage::Delayed;
    RunDelayedCalls();
    // Comes last, so that objects destroyed by tweens or delayed calls are freed in this same
    // frame.
    FlushDestroyed();
    stage_ = FrameStage::Between;
}

}  // namespace zentrak
