#pragma once
// Scene: owns the scene objects and runs the frame.
//
// One frame (Tick), in this order, the same headless and in the window:
//   1. Input systems        (touch reports)
//   2. Physics systems      (one step and its begin/stay/end contact callbacks)
//   3. Start of components that are new
//   4. Update of every active, enabled component
//   5. LateUpdate
//   6. Tween systems        (steps and completions)
//   7. Delayed calls        (Invoke) that are due
//   8. Destruction of the objects destroyed in this frame (OnDestroy, then freed)
// Drawing is not part of the frame: the window front-end draws the scene after Tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {

// Frame timing. deltaTime is the duration of the current frame in seconds.
struct FrameTime {
    float deltaTime = 0;
    double time = 0;           // game seconds since the scene started
    int64_t frameCount = 0;    // frames ticked so far, the current one included
    int targetFrameRate = -1;  // -1: as fast as the platform goes
    int vSyncCount = 1;        // 0: no vertical sync
};

// A system stepped once per frame in one phase (touch input, physics, tweens).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(float dt) = 0;
    // The object is being torn down (after its components' OnDestroy) and will be freed at the
    // end of the frame: drop every pointer to it.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

enum class FramePhase { Input, Physics, Tweens };

// Where a frame is: Between outside Tick, else the part of the frame that runs (a replay records
// where a decision was taken, to re-take it in the same place).
enum class FrameStage { Between, Input, Physics, Start, Update, LateUpdate, Tweens, Delayed };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A live object at the top of the scene, active. Outside a Load its components are awakened
    // as soon as they are added.
    SceneObject& CreateObject(std::string name);
    // A template: not live, never updated; copy it with Instantiate.
    SceneObject& CreateTemplate(std::string name);

    // Builds the scene: components added inside build are awakened together when it returns,
    // in the order they were added, so that every reference can be set first.
    void Load(const std::function<void(Scene&)>& build);

    // Deep copy of source (live or template) at the top of the scene, placed at source's world
    // position and rotation, named like source. Components are copied with their settings and
    // awakened (when the copy is active).
    SceneObject& Instantiate(const SceneObject& source);

    // Destroys the object and its subtree at the end of the frame (templates: at once).
    void Destroy(SceneObject& object);
    // Runs the pending destructions now (end of frame; tests may call it between frames).
    void FlushDestroyed();

    // Every live top-level object with this name or tag, depth first; nullptr when none.
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(size_t i) const { return *roots_[i]; }

    // Runs one frame of dt seconds.
    void Tick(float dt);
    const FrameTime& Time() const { return time_; }
    FrameStage Stage() const { return stage_; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    void SetVSyncCount(int count) { time_.vSyncCount = count; }

    // Systems stepped in a phase, in the order added. Not owned.
    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Delayed call: runs fn once, delay seconds of game time from now, unless owner is destroyed
    // first. Due calls run in due order in phase 7.
    void Invoke(Component& owner, std::function<void()> fn, float delay);
    void CancelInvokes(const Component& owner);
    size_t PendingInvokeCount() const;

    // This world's services (clock, random source, store, tweens, touch...): filled by whoever
    // builds the world, emptied with the scene.
    Services& Registry() { return registry_; }
    const Services& Registry() const { return registry_; }

private:
    friend class SceneObject;
    friend class Component;
    struct DelayedCall {
        Component* owner;
        std::function<void()> fn;
        double due;
        uint64_t order;
    };

    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void TearDown(SceneObject& object);
    std::unique_ptr<SceneObject> Copy(const SceneObject& source, SceneObject* parent, bool live);
    void AwakenSubtree(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void RunDelayedCalls();

    Services registry_;  // first: it outlives the objects' teardown
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<Component*> components_;  // awake components, in awakening order (nulls removed per frame)
    std::vector<Component*> pendingStart_;
    std::vector<Component*> loadQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<DelayedCall> delayed_;
    std::vector<FrameSystem*> systems_[3];
    bool loading_ = false;
    uint64_t invokeOrder_ = 0;
    FrameTime time_;
    FrameStage stage_ = FrameStage::Between;
};

}  // namespace zentrak
