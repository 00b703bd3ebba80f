/*
 * Follows pointer events from the input queue through TouchGestures to its listeners, and checks
 * the camera's conversion between canvas and world. TouchRecorder subscribes to the four touch
 * events and stores each report with its finger, picked object and world point. The tests push
 * events, step frames and compare the recorded sequence. Canvas y grows downwards while world y
 * grows upwards, which decides the signs in the expected points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

class TouchRecorder : public ComponentOf<TouchRecorder> {
public:
    struct Seen {
        std::string what;
        int finger;
        SceneObject* picked;
        Vec3 world;
    };
    // Set by the fixture only after AddComponent, so Awake must not use it; it has to be set
    // before the first touch is reported.
    std::vector<Seen>* seen = nullptr;

    void Awake() override {
        auto& t = Registry().Get<TouchGestures>();
        t.OnTouchStart.Subscribe<&TouchRecorder::OnTouchStart>(this);
        t.OnTouchDown.Subscribe<&TouchRecorder::OnTouchDown>(this);
        t.OnDrag.Subscribe<&TouchRecorder::OnDrag>(this);
        t.OnTouchUp.Subscribe<&TouchRecorder::OnTouchUp>(this);
    }
    void OnDestroy() override {
        auto& t = Registry().Get<TouchGestures>();
        t.OnTouchStart.Unsubscribe<&TouchRecorder::OnTouchStart>(this);
        t.OnTouchDown.Unsubscribe<&TouchRecorder::OnTouchDown>(this);
        t.OnDrag.Unsubscribe<&TouchRecorder::OnDrag>(this);
        t.OnTouchUp.Unsubscribe<&TouchRecorder::OnTouchUp>(this);
    }

private:
    void Add(const char* what, const TouchReport& r) {
        // The world point is worked out while the report is being delivered, so it shows the
        // camera as it was in that frame.
        seen->push_back({what, r.finger, r.pickedObject, r.GetTouchToWorldPoint(10)});
    }
    void OnTouchStart(const TouchReport& r) { Add("start", r); }
    void OnTouchDown(const TouchReport& r) { Add("down", r); }
    void OnDrag(const TouchReport& r) { Add("drag", r); }
    void OnTouchUp(const TouchReport& r) { Add("up", r); }
};

class TouchGesturesTest : public test::GameTest {
protected:
    TouchGesturesTest() {
        SceneObject& cam = scene->CreateObject("camera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 6.4f;  // 100 canvas pixels per world unit
        ball = &scene->CreateObject("ball");
        ball->AddComponent<CircleCollider2D>().radius = 0.5f;
        scene->CreateObject("listener").AddComponent<TouchRecorder>().seen = &seen;
    }
    ~TouchGesturesTest() override { scene.reset(); }  // the recorder writes until torn down
    // Empties the record as it reads it, so checks on single entries must come before this call.
    std::string Kinds() {
        std::string out;
        for (const auto& s : seen) out += s.what + std::to_string(s.finger) + " ";
        seen.clear();
        return out;
    }
    // The middle of the 720 by 1280 canvas, which the camera maps to its own x and y.
    static constexpr Vec2 kCentre{360, 640};

    Camera* camera;
    SceneObject* ball;
    std::vector<TouchRecorder::Seen> seen;
};

TEST_F(TouchGesturesTest, StartHeldEveryFrameDragAndUp) {
    input.Push(0, PointerPhase::Down, kCentre);
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].picked, ball);
    EXPECT_EQ(Kinds(), "start0 ");

    Frames(3);  // held still: reported every frame
    EXPECT_EQ(Kinds(), "down0 down0 down0 ");

    input.Push(0, PointerPhase::Move, kCentre + Vec2(100, 0));
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    // 100 canvas pixels are 1 world unit, which is outside the ball's radius of 0.5.
    EXPECT_NEAR(seen[1].world.x, 1.0f, 1e-4f);
    EXPECT_EQ(seen[1].picked, nullptr);  // the finger left the ball
    // A moving finger is reported as held and then as dragged in the same frame.
    EXPECT_EQ(Kinds(), "down0 drag0 ");

    input.Push(0, PointerPhase::Up, kCentre + Vec2(100, 0));
    Frames(1);
    EXPECT_EQ(Kinds(), "up0 ");
    Frames(2);
    EXPECT_EQ(Kinds(), "");
}

TEST_F(TouchGesturesTest, FingersAreFollowedOnTheirOwn) {
    input.Push(3, PointerPhase::Down, kCentre);
    Frames(1);
    input.Push(1, PointerPhase::Down, {100, 100});
    Frames(1);
    // Finger 1 starts in the second frame and is not also reported as held there. Its start comes
    // before the report for finger 3, which has been down since the frame before.
    EXPECT_EQ(Kinds(), "start3 start1 down3 ");
    Frames(1);
    EXPECT_EQ(Kinds(), "down1 down3 ");  // held fingers in finger order
    input.Push(1, PointerPhase::Up, {100, 100});
    Frames(1);
    // A finger that lifts gets no held report in that frame.
    EXPECT_EQ(Kinds(), "up1 down3 ");
    EXPECT_TRUE(touches->IsDown(3));
    EXPECT_FALSE(touches->IsDown(1));
}

TEST_F(TouchGesturesTest, EventsTakenByTheUiAreLeftOut) {
    input.Push(0, PointerPhase::Down, kCentre);
    // Marks the press just pushed as used by the interface, before the frame in which the gestures
    // read it.
    input.Events().back().taken = true;
    input.SetHeldByUi(0, true);
    Frames(1);
    // Neither this move nor the lift is marked as taken, yet nothing may be heard of a finger
    // whose press belonged to the interface.
    input.Push(0, PointerPhase::Move, kCentre + Vec2(5, 5));
    input.Push(0, PointerPhase::Up, kCentre);
    Frames(1);
    EXPECT_EQ(Kinds(), "");

    input.SetHeldByUi(0, false);
    // Once the hold is released, a new press by another finger is reported as usual.
    input.Push(2, PointerPhase::Down, kCentre);
    Frames(1);
    EXPECT_EQ(Kinds(), "start2 ");
}

TEST_F(TouchGesturesTest, WorldPointFollowsTheCameraAndPickingFollowsTheBall) {
    camera->Object().SetPosition({2, 5, -10});
    ball->SetPosition({2, 5, 0});
    // 30 pixels up is 0.3 units: the point is at y = 5.3, still inside the ball around (2, 5).
    input.Push(0, PointerPhase::Down, kCentre + Vec2(0, -30));
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].picked, ball);
    EXPECT_NEAR(seen[0].world.x, 2.0f, 1e-4f);
    EXPECT_NEAR(seen[0].world.y, 5.3f, 1e-4f);
    EXPECT_NEAR(seen[0].world.z, 0.0f, 1e-4f);
    seen.clear();

    // The view scrolls up with the finger still: the same canvas point lies higher in the world.
    camera->Object().SetPosition({2, 6, -10});
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].world.y, 6.3f, 1e-4f);
    // At y = 6.3 the point is 1.3 above the ball's centre, so the pick is made anew although the
    // finger did not move.
    EXPECT_EQ(seen[0].picked, nullptr);
}

TEST_F(TouchGesturesTest, ListenerDestroyedStopsHearing) {
    SceneObject* listener = scene->FindByName("listener");
    scene->Destroy(*listener);
    // Carries out the destruction now instead of at the end of a frame, so the listener has
    // unsubscribed before the press.
    scene->FlushDestroyed();
    input.Push(0, PointerPhase::Down, kCentre);
    Frames(2);
    EXPECT_TRUE(seen.empty());
    // An empty record alone could also mean that no event was raised; the count shows that the
    // subscription itself is gone.
    EXPECT_EQ(touches->OnTouchStart.Count(), 0u);
}

TEST(CameraTest, ScreenAndWorldRoundTrip) {
    test::ResetGlobals();
    Scene scene;
    SceneObject& o = scene.CreateObject("camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 6;
    o.SetPosition({1.5f, -3, -10});

    struct Case {
        Vec2 canvas;
        Vec2 world;
    };
    // Half the height is 6 units, so half the width is 6 * 720 / 1280 = 3.375. The top left corner
    // is then at (-1.875, 3), with the camera at (1.5, -3).
    const float halfW = 6.0f * 720 / 1280;
    const Case cases[] = {
        {{360, 640}, {1.5f, -3}},
        {{0, 0}, {1.5f - halfW, 3}},
        {{720, 1280}, {1.5f + halfW, -9}},
        {{360, 0}, {1.5f, 3}},
    };
    for (const Case& c : cases) {
        const Vec3 w = cam.ScreenToWorld(c.canvas, 10);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-4f);
        const Vec2 back = cam.WorldToScreen(w);
        // The tolerance is wider because it is in pixels: one unit is about 107 of them, so 1e-4
        // units come to about 1e-2 pixels.
        EXPECT_NEAR(back.x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(back.y, c.canvas.y, 1e-2f);
    }

    // A tilted (shaking) view still maps a point back to where it came from.
    o.Rotate({1, 0, 0}, 0.5f);
    // A turn about z as well as the slight tilt about x, so the way back has to undo the whole
    // rotation and not just the offset.
    o.Rotate({0, 0, 1}, 10);
    const Vec2 p{123, 456};
    const Vec2 back = cam.WorldToScreen(cam.ScreenToWorld(p, 10));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
    // The camera has entered itself in the registry of its scene; the test never did so.
    EXPECT_EQ(scene.Registry().Find<Camera>(), &cam);
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
