#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "playfield/LevelObject.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

class LevelObjectTest : public GameTest {
protected:
    // A moving object at local (2, 3) under a parent at (0, 10).
    LevelObject& Make(const LevelObjectSettings& s, float rotation = 0) {
        LevelObject* made = nullptr;
        scene->Load([&](Scene& sc) {  // awakened after the settings are in, as in a piece copy
            SceneObject& parent = sc.CreateObject("piece");
            parent.SetPosition({0, 10, 0});
            SceneObject& o = parent.CreateChild("mover");
            o.SetLocalPosition({2, 3, 0.5f});
            o.SetLocalEulerAngles({0, 0, rotation});
            made = &o.AddComponent<LevelObject>();
            static_cast<LevelObjectSettings&>(*made) = s;
        });
        return *made;
    }
    static Vec2 Local(const LevelObject& lo) {
        const Vec3 p = lo.Object().LocalPosition();
        return {p.x, p.y};
    }
};

LevelObjectSettings Moving() {
    LevelObjectSettings s;
    s.moving = true;
    return s;
}

struct PathCase {
    const char* name;
    LevelObjectSettings settings;
    float seconds;
    Vec2 expected;  // local position after `seconds` (home is (2, 3), range 1)
};

TEST_F(LevelObjectTest, PathsFollowTheirPhase) {
    LevelObjectSettings stroke = Moving();
    LevelObjectSettings inverse = Moving();
    inverse.movingInverse = true;
    LevelObjectSettings vertical = Moving();
    vertical.movingAngle = 90;
    LevelObjectSettings circle = Moving();
    circle.movingInCircle = true;
    LevelObjectSettings clockwise = circle;
    clockwise.movingInCircleClockwise = true;
    LevelObjectSettings both = circle;
    both.movingInCircle2 = true;
    LevelObjectSettings eight = Moving();
    eight.movingInCircle2 = true;
    const PathCase cases[] = {
        // The default stroke runs along +x, toward -x first: px - 1 at a quarter cycle (0.9 s).
        {"stroke toward -x first", stroke, 0.9f, {1, 3}},
        {"stroke back home at half a cycle", stroke, 1.8f, {2, 3}},
        {"inverse stroke toward +x first", inverse, 0.9f, {3, 3}},
        {"stroke along 90 degrees", vertical, 0.9f, {2, 2}},
        // Counter-clockwise circle: from (px + R, py) up to (px, py + R) at a quarter.
        {"circle quarter", circle, 0.9f, {2, 4}},
        // Clockwise circle: from (px, py + R) to (px + R, py) at a quarter.
        {"clockwise circle quarter", clockwise, 0.9f, {3, 3}},
        {"circle wins over figure of eight", both, 0.9f, {2, 4}},
        // Figure of eight passes the home point at 90 and 270 degrees.
        {"eight at 90 degrees", eight, 0.9f, {2, 3}},
        {"eight at 270 degrees", eight, 2.7f, {2, 3}},
        {"eight at 45 degrees", eight, 0.45f, {2 + std::cos(0.7853982f), 3.5f}},
    };
    for (const auto& c : cases) {
        LevelObject& lo = Make(c.settings);  // a new object each time; the earlier ones keep moving
        const int frames = static_cast<int>(std::lround(c.seconds * 60));
        Frames(frames);
        const Vec2 at = Local(lo);
        EXPECT_NEAR(at.x, c.expected.x, 0.02f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 0.02f) << c.name;
        EXPECT_EQ(lo.Object().LocalPosition().z, 0) << c.name << ": z is reset every frame";
    }
}

TEST_F(LevelObjectTest, StartPointsOfTheCircles) {
    LevelObjectSettings circle = Moving();
    circle.movingInCircle = true;
    circle.movingSpeed = 0.0001f;  // stays at its start phase
    const Vec2 ccw = LevelObject::PathPoint(circle, {2, 3}, 0);
    EXPECT_NEAR(ccw.x, 3, 1e-4f);
    EXPECT_NEAR(ccw.y, 3, 1e-4f);
    circle.movingInCircleClockwise = true;
    const Vec2 cw = LevelObject::PathPoint(circle, {2, 3}, 0);
    EXPECT_NEAR(cw.x, 2, 1e-4f);
    EXPECT_NEAR(cw.y, 4, 1e-4f);
}

TEST_F(LevelObjectTest, SpinDirectionAndInitialAngle) {
    LevelObjectSettings spin;
    spin.rotating = true;
    spin.rotatingSpeed = 60;
    spin.movingAngle = 30;  // also the initial rotation
    LevelObject& ccw = Make(spin, 70);
    EXPECT_NEAR(ccw.Object().EulerAngles().z, 30, 0.01f);
    Frames(30);
    EXPECT_NEAR(ccw.Object().EulerAngles().z, 60, 0.05f);

    spin.rotatingClockwise = true;
    spin.angleFixed = true;  // keeps the template's 70 degrees, and still spins
    LevelObject& cw = Make(spin, 70);
    EXPECT_NEAR(cw.Object().EulerAngles().z, 70, 0.01f);
    Frames(30);
    EXPECT_NEAR(cw.Object().EulerAngles().z, 40, 0.05f);
}

TEST_F(LevelObjectTest, PhaseOnlyAdvancesWhileActive) {
    LevelObject& lo = Make(Moving());
    Frames(27);  // 0.45 s
    const float angle = lo.angle;
    lo.Object().Parent()->SetActive(false);
    Frames(60);
    EXPECT_FLOAT_EQ(lo.angle, angle);
    lo.Object().Parent()->SetActive(true);
    Frames(1);
    EXPECT_NEAR(lo.angle, angle + 100.0f / 60, 1e-3f);
}

// Hours of motion: the phase stays within PHASE_WRAP by whole turns, in both directions, so the
// element is where the unwrapped phase would put it and keeps moving in even steps.
TEST_F(LevelObjectTest, ThePhaseWrapsByWholeTurnsAfterHoursOfMotion) {
    for (const float speed : {720.0f, -720.0f}) {
        LevelObjectSettings s = Moving();
        s.movingSpeed = speed;
        LevelObject& lo = Make(s);
        lo.angle = std::copysign(LevelObject::PHASE_WRAP - 6, speed);
        Frames(1);
        EXPECT_FLOAT_EQ(lo.angle, std::copysign(6.0f, speed)) << speed;
        const Vec2 wrapped = Local(lo);
        const Vec2 unwrapped = LevelObject::PathPoint(s, {2, 3}, std::copysign(6.0f, speed));
        EXPECT_NEAR(wrapped.x, unwrapped.x, 1e-5f);
        EXPECT_NEAR(wrapped.y, unwrapped.y, 1e-5f);
    }
}

}  // namespace
}  // namespace zentrak
