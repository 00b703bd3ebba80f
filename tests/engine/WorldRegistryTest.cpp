#include <gtest/gtest.h>

#include "platform/base/DateTime.h"
#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Camera.h"

namespace zentrak {
namespace {

// Two worlds at once in one thread: each scene's registry holds its own services, and what a
// component registers (the main camera) or a system looks up (the camera a touch names) stays
// in its own world.
TEST(WorldRegistryTest, TwoScenesKeepTheirOwnServicesAndMainCamera) {
    Scene a;
    Scene b;
    ManualClock clockA(DateTime::FromCivil(2026, 1, 15, 12, 0, 0));
    a.Registry().Set<IClock>(&clockA);
    EXPECT_EQ(b.Registry().Find<IClock>(), nullptr) << "a service set in one world is not in the other";

    Camera* cameraA = nullptr;
    Camera* cameraB = nullptr;
    a.Load([&](Scene& s) { cameraA = &s.CreateObject("camera").AddComponent<Camera>(); });
    b.Load([&](Scene& s) { cameraB = &s.CreateObject("camera").AddComponent<Camera>(); });
    EXPECT_EQ(a.Registry().Find<Camera>(), cameraA);
    EXPECT_EQ(b.Registry().Find<Camera>(), cameraB) << "the second world's camera is its own main one";

    PointerInput input;
    TouchGestures touches(input, nullptr, &b.Registry());
    const Camera* named = nullptr;
    struct Listener {
        void OnTouchStart(const TouchReport& r) { *named = r.camera; }
        const Camera** named;
    } listener{&named};
    touches.OnTouchStart.Subscribe<&Listener::OnTouchStart>(&listener);
    input.Push(0, PointerPhase::Down, {100, 100});
    touches.Step(1.0f / 60);
    EXPECT_EQ(named, cameraB) << "a touch in the second world names its camera";
    touches.OnTouchStart.Unsubscribe<&Listener::OnTouchStart>(&listener);

    a.Destroy(cameraA->Object());
    a.FlushDestroyed();
    EXPECT_EQ(a.Registry().Find<Camera>(), nullptr);
    EXPECT_EQ(b.Registry().Find<Camera>(), cameraB) << "closing a camera in one world leaves the other's";
}

}  // namespace
}  // namespace zentrak
