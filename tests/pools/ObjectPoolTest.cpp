/*
 * Exercises object pools both directly and by name through the registry that owns them. A pool
 * copies a template object up front, hands the copies out with a position and rotation, and makes
 * further copies when none is free. Free copies form a stack, so the order of returns decides
 * which one comes out next, and several tests rely on that to predict names. The fixture supplies
 * two templates and counts how often the pool's init callback runs. The later tests cover name
 * clashes, unknown names and clearing.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "playfield/ObjectPoolManager.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

class ObjectPoolTest : public GameTest {
protected:
    ObjectPoolTest() : boom(scene->CreateTemplate("boom")), spark(scene->CreateTemplate("spark")) {
        boom.SetPosition({4, 5, 0});
        boom.SetRotation(kTurned);  // a spawn sets its own rotation over the copied one
    }
    static constexpr Quat kTurned{0.5f, 0.5f, 0.5f, 0.5f};
    ObjectPoolManager& Pools() { return pools; }
    // Registers a pool of template under name and returns it.
    ObjectPool& Register(const char* name, SceneObject& source, int capacity) {
        // The callback runs once for each instance made, at construction or on growth, and not
        // when one is reused.
        auto pool = std::make_unique<ObjectPool>(source, capacity, [this](SceneObject&) { ++initRuns; });
        // Taken before the move empties the pointer. The pool itself stays where it is on the
        // heap, so the reference holds for as long as the pool is kept.
        ObjectPool& ref = *pool;
        Pools().CreatePool(name, std::move(pool));
        return ref;
    }

    SceneObject& boom;
    SceneObject& spark;
    int initRuns = 0;
};

TEST_F(ObjectPoolTest, InstancesAreNumberedAndTheExhaustedPoolGrows) {
    ObjectPool& pool = Register("player_explosion", boom, 1);
    ASSERT_EQ(pool.allObjects.size(), 1u);
    SceneObject& first = *pool.allObjects[0];
    EXPECT_EQ(first.Name(), "boom_1");
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(first.Position(), Vec3(4, 5, 0));  // copied where the template is
    EXPECT_EQ(first.Parent(), nullptr);
    EXPECT_EQ(initRuns, 1);

    // Capacity is 1, so this takes boom_1 and the next spawn finds nothing free and creates
    // boom_2, raising initRuns from 1 to 2.
    SceneObject* a = Pools().Spawn("player_explosion", {1, 2, 0});
    SceneObject* b = Pools().Spawn("player_explosion", {3, 4, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, &first);
    EXPECT_EQ(b->Name(), "boom_2");
    EXPECT_EQ(initRuns, 2);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->Position(), Vec3(3, 4, 0));
    // Spawning by name without a rotation gives the identity, not the template's turn.
    EXPECT_EQ(b->Rotation(), Quat(1, 0, 0, 0));

    Pools().Despawn("player_explosion", *a);
    Pools().Despawn("player_explosion", *b);
    EXPECT_EQ(Pools().GetPoolAvailableSize("player_explosion"), 2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.allObjects.size(), 2u);
    // Both instances are free again, so these two spawns reuse them and show that rotation is set
    // on reuse as well as on creation.
    EXPECT_EQ(pool.Spawn({0, 0, 0}, kTurned).Rotation(), kTurned);
    EXPECT_EQ(pool.Spawn({0, 0, 0}, Quat(1, 0, 0, 0)).Rotation(), Quat(1, 0, 0, 0));
}

TEST_F(ObjectPoolTest, CapacityZeroOrLessCreatesNothing) {
    for (int capacity : {0, -3}) {
        // Numbering belongs to the pool, not the scene: each round's new pool starts at boom_1
        // again.
        ObjectPool pool(boom, capacity);
        EXPECT_TRUE(pool.allObjects.empty());
        EXPECT_EQ(pool.GetAvailableObjectsSize(), 0);
        EXPECT_EQ(pool.Spawn({}, Quat(1, 0, 0, 0)).Name(), "boom_1");  // grows from empty
    }
}

TEST_F(ObjectPoolTest, LastReturnedIsHandedOutFirst) {
    ObjectPool& pool = Register("p", boom, 3);
    SceneObject& x = pool.Spawn({}, Quat(1, 0, 0, 0));
    EXPECT_EQ(x.Name(), "boom_3");  // the top of the stack is the one created last
    SceneObject& y = pool.Spawn({}, Quat(1, 0, 0, 0));
    // With boom_3 and boom_2 out, returning y and then x leaves x on top, so x comes out first.
    pool.Despawn(y);
    pool.Despawn(x);
    EXPECT_EQ(&pool.Spawn({}, Quat(1, 0, 0, 0)), &x);
    EXPECT_EQ(&pool.Spawn({}, Quat(1, 0, 0, 0)), &y);
}

TEST_F(ObjectPoolTest, ResetTakesEveryInstanceBack) {
    ObjectPool& pool = Register("p", boom, 1);
    pool.Spawn({}, Quat(1, 0, 0, 0));
    pool.Spawn({}, Quat(1, 0, 0, 0));
    SceneObject& last = pool.Spawn({}, Quat(1, 0, 0, 0));
    EXPECT_EQ(last.Name(), "boom_3");
    // All three instances are still out. Reset takes them back without a Despawn for each, and the
    // newest ends on top.
    Pools().Reset();
    EXPECT_EQ(pool.GetAvailableObjectsSize(), 3);
    for (SceneObject* o : pool.allObjects) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    EXPECT_EQ(&pool.Spawn({}, Quat(1, 0, 0, 0)), &last);
}

TEST_F(ObjectPoolTest, ASecondPoolUnderTheSameNameIsNotRegistered) {
    ObjectPool& first = Register("player_explosion", boom, 1);
    // The pool builds spark_1 and spark_2 in its constructor, before the registry sees that the
    // name is taken.
    Register("player_explosion", spark, 2);
    EXPECT_EQ(Pools().GetPoolCount(), 1);
    EXPECT_EQ(Pools().GetPool("player_explosion"), &first);
    // The rejected pool's instances stay in the scene.
    EXPECT_NE(scene->FindByName("spark_2"), nullptr);
    EXPECT_EQ(Pools().Spawn("player_explosion", {})->Name(), "boom_1");
}

TEST_F(ObjectPoolTest, UnknownNames) {
    // Empty registry: silent.
    EXPECT_EQ(Pools().Spawn("nope", {}), nullptr);
    SceneObject& stray = scene->CreateObject("stray");
    Pools().Despawn("nope", stray);
    EXPECT_TRUE(Log::Lines().empty());

    Register("player_explosion", boom, 1);
    EXPECT_EQ(Pools().GetPoolAvailableSize("nope"), 0);
    EXPECT_TRUE(Log::Lines().empty());
    // Once one pool is registered, an unknown name is logged by Spawn, Despawn and GetPool, one
    // line per call; asking for the available size stays silent.
    EXPECT_EQ(Pools().Spawn("nope", {}), nullptr);
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"nope"});
    Pools().Despawn("nope", stray);
    EXPECT_TRUE(stray.ActiveSelf());
    EXPECT_EQ(Pools().GetPool("other"), nullptr);
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"nope", "nope", "other"}));
    EXPECT_EQ(Pools().GetPoolAvailableSize("player_explosion"), 1);
}

TEST_F(ObjectPoolTest, ClearSparesTheKeptNames) {
    ObjectPool& kept = Register("player_explosion", boom, 1);
    ObjectPool& gone = Register("sparks", spark, 2);
    // A copy of the list, since clearing removes the pool that holds it.
    std::vector<SceneObject*> goneInstances = gone.allObjects;
    SceneObject* keptInstance = kept.allObjects[0];

    Pools().Clear({"player_explosion"});
    EXPECT_EQ(Pools().GetPoolCount(), 1);
    // Destroyed objects can still be queried until FlushDestroyed, so this check has to come
    // before the flush below.
    for (SceneObject* o : goneInstances) EXPECT_TRUE(o->IsDestroyed());
    EXPECT_FALSE(keptInstance->IsDestroyed());
    EXPECT_EQ(Pools().GetPoolAvailableSize("sparks"), 0);
    EXPECT_EQ(Pools().Spawn("player_explosion", {}), keptInstance);
    scene->FlushDestroyed();
    EXPECT_EQ(scene->FindByName("spark_1"), nullptr);

    // Without names to keep, everything goes, including the instance that is currently spawned.
    Pools().Clear();
    EXPECT_EQ(Pools().GetPoolCount(), 0);
    EXPECT_TRUE(keptInstance->IsDestroyed());
    EXPECT_EQ(Pools().Spawn("player_explosion", {}), nullptr);
}

}  // namespace
}  // namespace zentrak
