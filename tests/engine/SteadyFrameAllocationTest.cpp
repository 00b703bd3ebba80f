/*
 * Proves that a settled game frame takes nothing from the heap. The global operator new is
 * replaced by one that counts while a flag is set. The test fills a scene with touch, physics,
 * tweens, shapes and particles, runs it until its buffers have grown, and then counts over 240
 * more frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/AnimationCurve.h"
#include "support/GameTest.h"

// Counts heap allocations while counting is on (this test binary only). The replacements pair
// malloc with free, which GCC cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// The standard array form forwards here by default, so arrays are counted too.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure, so a request for 0 bytes asks
    // for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zentrak {
namespace {

// Drags with the held finger and plays a one-shot now and then, as the ball does.
class Dragger : public ComponentOf<Dragger> {
public:
    void Awake() override { Registry().Get<TouchGestures>().OnTouchDown.Subscribe<&Dragger::Down>(this); }
    void OnDestroy() override {
        Registry().Get<TouchGestures>().OnTouchDown.Unsubscribe<&Dragger::Down>(this);
    }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    int stays = 0;

private:
    void Down(const TouchReport& r) {
        // The camera stands at z = -10, so a distance of 10 lands on the plane z = 0.
        const Vec3 p = r.GetTouchToWorldPoint(10);
        Object().SetPosition({p.x, p.y, 0});
    }
};

class SteadyFrameAllocationTest : public test::GameTest {};

TEST_F(SteadyFrameAllocationTest, SteadyPlayAllocatesNothing) {
    SceneObject& cam = scene->CreateObject("camera");
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 6;

    SceneObject& ball = scene->CreateObject("ball");
    ball.AddComponent<CircleCollider2D>();
    auto& drag = ball.AddComponent<Dragger>();
    SceneObject& core = ball.CreateChild("core");
    auto& coreCollider = core.AddComponent<CircleCollider2D>();
    // Static colliders do not meet each other, so contacts need this dynamic one.
    coreCollider.dynamicBody = true;
    coreCollider.radius = 0.3f;
    auto& shell = ball.CreateChild("shell").AddComponent<ShapeRenderer>();
    tweens->ScaleLocal(core, {0.5f, 0.5f, 1}, 0.5f).SetEase(Ease::OutQuad).SetPingPong();
    tweens->AlphaTo(shell, 0.4f, 0.5f).SetPingPong();
    tweens->RotateAroundLocal(cam, {1, 0, 0}, 0.5f, 0.12f).SetCurve(AnimationCurve::Shake()).SetRepeat(0);

    for (int i = 0; i < 6; ++i) {
        SceneObject& floor = scene->CreateObject("floor");
        floor.SetPosition({0, static_cast<float>(i) * 2 - 4, 0});
        auto& poly = floor.AddComponent<PolygonCollider2D>();
        poly.points = {{-2, -1}, {2, -1}, {2, 1}, {0, 0.2f}, {-2, 1}};  // concave: several pieces
    }
    SceneObject& burst = scene->CreateObject("burst");
    // A life of 100 s outlasts the 420 frames (7 s) of the test, so particles are still being
    // updated while allocations are counted.
    burst.AddComponent<ParticleSystem>().lifetime = {100, 100};

    // This finger is never lifted, so the Dragger is called in every later frame.
    input.Push(0, PointerPhase::Down, {360, 640});
    Frames(120);  // warm up: pools, contact blocks and lists reach their size
    // Three moves in one frame, more than the single one per frame pushed while counting.
    for (int i = 0; i < 3; ++i) input.Push(0, PointerPhase::Move, {360.0f + i, 640.0f - 3 * i});
    Frames(60);

    counting = true;
    for (int i = 0; i < 240; ++i) {
        input.Push(0, PointerPhase::Move, {360.0f + (i % 40), 700.0f - (i % 80)});
        clock.Advance(1.0f / 60);
        scene->Tick(1.0f / 60);
        // Without this the next frame would see the same move again and the list would keep
        // growing.
        input.Clear();
    }
    // Switched off before the checks, since the test library may allocate.
    counting = false;
    EXPECT_EQ(allocations, 0);
    // Guards against an empty success: contacts must really have been reported.
    EXPECT_GT(drag.stays, 0);
}

}  // namespace
}  // namespace zentrak
