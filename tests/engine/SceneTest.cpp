/*
 * Pins down how scene objects and their components live: when they wake, start, update, copy, hear
 * messages, run delayed calls and go away. A test builds objects in the fixture's scene and gives
 * them probe components, which append a line to one shared journal for each callback. It then
 * steps frames and compares the drained journal with an exact list, so a callback that is missing,
 * extra or out of order fails. Tests about poses and delayed calls read the objects or their own
 * counters instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Writes "<name>.<callback>" for every lifecycle call into a shared journal.
class Probe : public ComponentOf<Probe> {
public:
    // The journal is borrowed, not owned, so it must outlive the probe, including the probe's
    // teardown callbacks.
    Probe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    int setting = 0;
    SceneObject* reference = nullptr;
    // Starts at -1, a value no test assigns to setting, so a probe that never awakened can be told
    // from one that saw 0.
    int settingSeenInAwake = -1;
    SceneObject* referenceSeenInAwake = nullptr;
    // The hooks run after the callback's own line is written, so whatever a hook causes shows up
    // later in the journal than the callback itself.
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onUpdate;

    void Awake() override {
        // Snapshots the fields at the moment of waking. Tests compare them later to prove that the
        // fields were filled in before Awake ran, not merely by the end.
        settingSeenInAwake = setting;
        referenceSeenInAwake = reference;
        Write("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnMessage(std::string_view message) override {
        // The view is copied into a string first, because the two types do not join with + and the
        // journal line has to outlive the message.
        Write(std::string("Message:") + std::string(message));
    }

    const std::string& Name() const { return name_; }

private:
    void Write(const std::string& what) { journal_->push_back(name_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string name_;
};

using Lines = std::vector<std::string>;

class SceneTest : public test::GameTest {
protected:
    ~SceneTest() override { scene.reset(); }  // the probes write into the journal until torn down
    // Swapping with an empty list hands over the lines and clears the journal in one step, so each
    // call returns just what happened since the previous one. Calling it and ignoring the result
    // discards setup noise.
    Lines Take() {
        Lines out;
        out.swap(journal);
        return out;
    }
    // The arguments after the object go on to the probe's constructor. On an active object Awake
    // and OnEnable have already run when this returns, so hooks or fields set afterwards are too
    // late for them.
    Probe& AddProbe(SceneObject& o, const std::string& name) { return o.AddComponent<Probe>(&journal, name); }
    Lines journal;
};

TEST_F(SceneTest, LifecycleOrderOverFramesAndDestruction) {
    SceneObject& o = scene->CreateObject("o");
    AddProbe(o, "a");
    AddProbe(o, "b");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // Two frames show that Start comes once, ahead of the first Update, and that both components
    // finish Update before either gets LateUpdate.
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                             "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    scene->Destroy(o);
    EXPECT_TRUE(Take().empty());  // deferred to the end of the frame, with no more updates
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(scene->FindByName("o"), nullptr);
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(SceneTest, DestroyedInUpdateStopsAtOnceAndGoesAtTheEndOfTheFrame) {
    SceneObject& first = scene->CreateObject("first");
    Probe& killer = AddProbe(first, "k");
    SceneObject& victim = scene->CreateObject("victim");
    AddProbe(victim, "v");
    // Uses up the first frame's Start lines, so the list below holds nothing but the frame of the
    // kill.
    Frames(1);
    Take();
    // The killer updates before the victim would have its turn. The expected list has no v.Update,
    // so a doomed object is skipped within the same frame, while its teardown still waits until
    // after k.LateUpdate.
    killer.onUpdate = [&](Probe&) { scene->Destroy(victim); };
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"k.Update", "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(scene->FindByName("victim"), nullptr);
}

TEST_F(SceneTest, LoadAwakensAfterEveryFieldIsSet) {
    Probe* probe = nullptr;
    SceneObject* target = nullptr;
    // Waking is held back until the callback returns. That lets the holder point to a target that
    // is created after it, and still see both the setting and the reference in Awake.
    scene->Load([&](Scene& s) {
        SceneObject& o = s.CreateObject("holder");
        probe = &AddProbe(o, "p");
        EXPECT_TRUE(journal.empty());  // nothing awakened while building
        target = &s.CreateObject("target");
        probe->setting = 7;
        probe->reference = target;
    });
    EXPECT_EQ(probe->settingSeenInAwake, 7);
    EXPECT_EQ(probe->referenceSeenInAwake, target);
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, InstantiateCopiesSettingsHierarchyAndAwakensTheCopy) {
    // The template gets a position, a child with an offset and an inactive child, so that the copy
    // can be checked for each of them.
    SceneObject& tpl = scene->CreateTemplate("piece");
    tpl.SetTag("LevelItem");
    tpl.SetPosition({1, 2, 0});
    Probe& original = AddProbe(tpl, "tpl");
    original.setting = 42;
    SceneObject& child = tpl.CreateChild("coin");
    child.SetLocalPosition({0, 1, 0});
    AddProbe(child, "coin");
    SceneObject& hidden = tpl.CreateChild("hidden");
    hidden.SetActive(false);
    AddProbe(hidden, "hidden");
    EXPECT_TRUE(Take().empty());  // templates are never awakened
    Frames(1);
    EXPECT_TRUE(Take().empty());  // nor updated

    SceneObject& copy = scene->Instantiate(tpl);
    // The lines come from the copy, which writes to the same journal under the copied names. The
    // hidden child is absent because it was copied as inactive.
    EXPECT_EQ(Take(), (Lines{"tpl.Awake", "tpl.OnEnable", "coin.Awake", "coin.OnEnable"}));
    Probe* p = copy.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, &original);
    // 42 was set on the template's probe, so seeing it here means fields are copied before the
    // copy awakens.
    EXPECT_EQ(p->settingSeenInAwake, 42);
    EXPECT_EQ(copy.Tag(), "LevelItem");
    EXPECT_EQ(copy.Name(), "piece");
    EXPECT_EQ(copy.Position(), Vec3(1, 2, 0));
    ASSERT_NE(copy.Find("coin"), nullptr);
    // The child's offset is added to its parent's place: (1, 2, 0) + (0, 1, 0) = (1, 3, 0).
    EXPECT_EQ(copy.Find("coin")->Position(), Vec3(1, 3, 0));
    EXPECT_FALSE(copy.Find("hidden")->ActiveSelf());

    // The inactive child is awakened only when first activated.
    copy.Find("hidden")->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"hidden.Awake", "hidden.OnEnable"}));
    // Awake belongs to the first activation. Switching off and on again gives just OnDisable and
    // OnEnable.
    copy.Find("hidden")->SetActive(false);
    copy.Find("hidden")->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"hidden.OnDisable", "hidden.OnEnable"}));

    // Copying a live copy works the same, and copies are independent.
    SceneObject& second = scene->Instantiate(copy);
    Take();
    second.SetPosition({9, 9, 0});
    EXPECT_EQ(copy.Position(), Vec3(1, 2, 0));
}

TEST_F(SceneTest, InactiveObjectsAreNotAwakenedUntilActivated) {
    SceneObject& parent = scene->CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("child");
    AddProbe(child, "c");
    Frames(2);
    EXPECT_TRUE(Take().empty());

    // Activating the parent wakes the child inside this call, before a frame runs. Start still
    // waits for the next frame.
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate"}));

    // Destroying an object that was never awakened calls nothing.
    SceneObject& sleeper = scene->CreateObject("sleeper");
    sleeper.SetActive(false);
    AddProbe(sleeper, "s");
    scene->Destroy(sleeper);
    Frames(1);
    // The journal is not empty here, since c keeps updating. rfind with position 0 matches only at
    // the front of a line, so this rejects lines that begin with "s." and lets the others through.
    for (const std::string& line : Take()) EXPECT_NE(line.rfind("s.", 0), 0u) << line;
}

TEST_F(SceneTest, ChildrenAreActiveWhenTheParentWakesOnActivation) {
    // A component that looks up its children when it wakes must find them, also when its object
    // was inactive until now.
    SceneObject& ball = scene->CreateObject("ball");
    ball.SetActive(false);
    SceneObject& core = ball.CreateChild("core");
    AddProbe(core, "core");
    bool childActiveInAwake = false;
    Probe* found = nullptr;
    // The hook can be set after the probe is added because the ball is still inactive, so its
    // Awake has not run yet.
    AddProbe(ball, "ball").onAwake = [&](Probe& self) {
        childActiveInAwake = self.Object().Find("core")->ActiveInHierarchy();
        found = self.Object().Find("core")->GetComponentInChildren<Probe>();
    };
    ball.SetActive(true);
    EXPECT_TRUE(childActiveInAwake);
    EXPECT_NE(found, nullptr);

    // And inactive when the parent hears it is disabled.
    bool childActiveInDisable = true;
    SceneObject& watcher = ball.CreateChild("watcher");
    // Reads the state of core, its sibling, from inside its own OnDisable. The flag starts as
    // true, so the test also fails if the callback never runs.
    struct Watch : ComponentOf<Watch> {
        bool* seen;
        SceneObject* child;
        void OnDisable() override { *seen = child->ActiveInHierarchy(); }
    };
    auto& w = watcher.AddComponent<Watch>();
    w.seen = &childActiveInDisable;
    w.child = &core;
    ball.SetActive(false);
    EXPECT_FALSE(childActiveInDisable);
}

TEST_F(SceneTest, DelayedCallsRunAfterTheirDelayInDueOrder) {
    SceneObject& o = scene->CreateObject("o");
    Probe& p = AddProbe(o, "p");
    Lines calls;
    scene->Invoke(
        p, [&] { calls.push_back("late"); }, 1.0f);
    scene->Invoke(
        p, [&] { calls.push_back("early"); }, 0.5f);
    // At 60 frames a second 0.5 s is 30 frames: after 29 nothing may have run, and the 30th runs
    // the early call although it was queued second.
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, Lines{"early"});
    Frames(29);
    EXPECT_EQ(calls, Lines{"early"});
    Frames(1);
    EXPECT_EQ(calls, (Lines{"early", "late"}));
    EXPECT_EQ(scene->PendingInvokeCount(), 0u);

    // A call made by a call waits for a later frame even with no delay.
    scene->Invoke(
        p,
        [&] {
            // The first frame runs the outer call and leaves the count at 2; the second runs the
            // chained one. If it ran at once, a call that requeued itself with no delay would
            // never let the frame end.
            scene->Invoke(
                p, [&] { calls.push_back("chained"); }, 0);
        },
        0);
    Frames(1);
    EXPECT_EQ(calls.size(), 2u);
    Frames(1);
    EXPECT_EQ(calls.back(), "chained");
}

TEST_F(SceneTest, DelayedCallsOfADestroyedOwnerNeverRun) {
    SceneObject& o = scene->CreateObject("o");
    Probe& p = AddProbe(o, "p");
    SceneObject& other = scene->CreateObject("other");
    Probe& q = AddProbe(other, "q");
    int runs = 0;
    scene->Invoke(
        p, [&] { ++runs; }, 0.5f);
    scene->Invoke(
        q, [&] { ++runs; }, 0.5f);
    // Two ways to lose a call before it is due: q stays alive and has its calls cancelled, while o
    // is destroyed after 10 of the 30 frames. The next 60 frames go well past the due time.
    scene->CancelInvokes(q);
    Frames(10);
    scene->Destroy(o);
    Frames(60);
    EXPECT_EQ(runs, 0);

    // Destroyed in the frame the call falls due: the call is dropped too.
    SceneObject& o2 = scene->CreateObject("o2");
    Probe& p2 = AddProbe(o2, "p2");
    scene->Invoke(
        p2, [&] { ++runs; }, 1.0f / 60.0f);
    // The delay is one frame long, so the owner is destroyed in the same frame in which its call
    // falls due.
    p2.onUpdate = [&](Probe&) { scene->Destroy(o2); };
    Frames(2);
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneTest, SceneTeardownDestroysObjectsMadeDuringIt) {
    SceneObject& tpl = scene->CreateTemplate("leftover");
    AddProbe(tpl, "leftover");
    struct SpawnOnDestroy : ComponentOf<SpawnOnDestroy> {
        SceneObject* tpl;
        // Makes a new object while the scene is being torn down, so the template must still exist
        // at that point. The copy needs the full run from Awake to OnDestroy, or its teardown
        // callbacks would be lost.
        void OnDestroy() override { Object().GetScene().Instantiate(*tpl); }
    };
    scene->CreateObject("spawner").AddComponent<SpawnOnDestroy>().tpl = &tpl;
    Take();
    scene.reset();
    EXPECT_EQ(Take(),
              (Lines{"leftover.Awake", "leftover.OnEnable", "leftover.OnDisable", "leftover.OnDestroy"}));
}

TEST_F(SceneTest, SendMessageReachesEveryComponentOfTheObjectOnly) {
    SceneObject& o = scene->CreateObject("o");
    AddProbe(o, "a");
    AddProbe(o, "b");
    AddProbe(o.CreateChild("child"), "c");
    Take();
    o.SendMessage("Init");
    EXPECT_EQ(Take(), (Lines{"a.Message:Init", "b.Message:Init"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    SceneObject& o = scene->CreateObject("o");
    Probe& p = AddProbe(o, "p");
    // The probe woke when it was added, so it hears OnDisable now. Start has not run yet and is
    // kept for the first frame after enabling.
    p.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy) {
    SceneObject& parent = scene->CreateObject("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1, 0, 0) doubles to (2, 0,
    // 0), turns by 90 degrees to (0, 2, 0) and moves to (10, 2, 0).
    EXPECT_NEAR(child.Position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.EulerAngles().z, 90.0f, 1e-3f);

    child.SetParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
    // With no parent left to supply it, the factor of 2 must now be held by the child itself. The
    // child also counts as a second root.
    EXPECT_NEAR(child.LossyScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(scene->RootCount(), 2u);
}

}  // namespace
}  // namespace zentrak
