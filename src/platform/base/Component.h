#pragma once
// Component: behaviour attached to a scene object.
//
// Lifecycle contract (what the scene calls, and when):
//   Awake()       "when created": once, when the component's object is first active in the hierarchy.
//                 Components added while a scene is loading are awakened together when the load ends,
//                 after every object and field was set, in the order they were added. A copy made
//                 by Scene::Instantiate is awakened as soon as the copy is complete (when active).
//   OnEnable()    after Awake, and whenever the object becomes active again (or `enabled` is set).
//   Start()       "before its first frame": once, in the frame's start phase, before the first Update.
//   Update()      "every frame", while enabled and active in the hierarchy.
//   LateUpdate()  "after every frame's updates", same condition.
//   OnDisable()   when the object leaves the active hierarchy or the component is disabled.
//   OnDestroy()   "when destroyed": once, at the end of the frame in which its object was destroyed,
//                 only if Awake ran. Handlers added with Subscribe (in Awake) are removed right
//                 after it returns, last first: a component names each handler once.
//   OnMessage()   a named message sent with SceneObject::SendMessage (for example "Init").
// Do not destroy or re-parent the component's own object inside Awake. Components are owned by
// their scene object; pointers to them stay valid until OnDestroy has returned.

#include <memory>
#include <string_view>

#include "platform/base/Services.h"
#include "platform/base/Subscriptions.h"

namespace zentrak {

class SceneObject;
class Scene;
class Collider2D;
class GameData;
class GameController;
class Localization;

class Component {
public:
    Component() = default;
    // A copy takes the settings (fields) of the source, never its owner or lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    // Duration of the current frame in seconds.
    float DeltaTime() const;
    // The world's services (its scene's registry): Get asserts one is set, Find may give nullptr.
    Services& Registry() const;
    template <class T>
    T& Get() const {
        return Registry().Get<T>();
    }
    template <class T>
    T* Find() const {
        return Registry().Find<T>();
    }
    // The world's event hub, player data and texts (in its registry; each defined with its type,
    // in the layer that owns it).
    GameController& Hub() const;
    GameData& Data() const;
    Localization& Texts() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMessage(std::string_view /*name*/) {}

    // 2D trigger contacts of a collider on the same object (begin, every physics step, end).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // A copy of this component with the same settings (see ComponentOf).
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    // Subscribes this component's Method to an event, as in
    // Subscribe<&Player::OnGameHome>(Hub().OnGameHome). Call it in Awake, in the order
    // the handlers must hear the event; the scene removes them when the component is destroyed.
    template <auto Method, class E>
    void Subscribe(E& event) {
        subscriptions_.Add<Method>(event, static_cast<typename MemberOf<decltype(Method)>::Class*>(this));
    }

private:
    template <class M>
    struct MemberOf;
    template <class C, class R, class... A>
    struct MemberOf<R (C::*)(A...)> {
        using Class = C;
    };

    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    Subscriptions subscriptions_;
};

// Base for concrete components: supplies Clone through the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace zentrak
