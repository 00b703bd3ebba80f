#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Writes every contact report as "Enter:other", "Stay:other", "Exit:other" into a shared log.
class ContactLog : public ComponentOf<ContactLog> {
public:
    explicit ContactLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("Enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }
    std::function<void(Collider2D&)> onEnter;

private:
    void Write(const char* what, Collider2D& other) {
        log_->push_back(Object().Name() + " " + what + ":" + other.Object().Name());
        if (onEnter && std::string(what) == "Enter") onEnter(other);
    }
    std::vector<std::string>* log_;
};

class PhysicsSystemTest : public test::GameTest {
protected:
    ~PhysicsSystemTest() override { scene.reset(); }  // the logs are written until torn down
    // The moving ball: a dynamic circle of radius 0.25 with a log.
    SceneObject& MakeBall(Vec3 at) {
        SceneObject& o = scene->CreateObject("ball");
        o.SetPosition(at);
        auto& c = o.AddComponent<CircleCollider2D>();
        c.radius = 0.25f;
        c.dynamicBody = true;
        o.AddComponent<ContactLog>(&log);
        return o;
    }
    SceneObject& MakeBox(const char* name, Vec3 at, Vec2 size) {
        SceneObject& o = scene->CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<BoxCollider2D>().size = size;
        return o;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsSystemTest, BeginStayEndInOrder) {
    SceneObject& ball = MakeBall({-3, 0, 0});
    MakeBox("floor", {0, 0, 0}, {1, 1});
    Frames(1);
    EXPECT_TRUE(Take().empty());

    ball.SetPosition({0.2f, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:floor"});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"ball Stay:floor", "ball Stay:floor", "ball Stay:floor"}));

    ball.SetPosition({3, 0, 0});
    Frames(2);
    EXPECT_EQ(Take(), Lines{"ball Exit:floor"});
    EXPECT_EQ(physics.TouchingPairCount(), 0u);
}

TEST_F(PhysicsSystemTest, BallThatNeverMovesKeepsReportingStay) {
    // A resting dynamic body must not fall asleep (that would stop the reports after ~0.5 s).
    MakeBall({0, 0, 0});
    MakeBox("floor", {0, 0, 0}, {2, 2});
    Frames(180);
    const Lines lines = Take();
    ASSERT_EQ(lines.size(), 180u);
    EXPECT_EQ(lines.back(), "ball Stay:floor");
}

TEST_F(PhysicsSystemTest, LeavingOneFloorForAnotherReportsStayBeforeExit) {
    SceneObject& ball = MakeBall({-0.1f, 0, 0});
    MakeBox("a", {-0.5f, 0, 0}, {1, 1});
    MakeBox("b", {0.5f, 0, 0}, {1, 1});
    Frames(2);
    Take();
    ball.SetPosition({0.6f, 0, 0});  // off a, still on b
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Stay:b", "ball Exit:a"}));
}

TEST_F(PhysicsSystemTest, BothSidesHearAndStaticPairsStaySilent) {
    SceneObject& wall = MakeBox("wall", {0, 0, 0}, {1, 1});
    wall.AddComponent<ContactLog>(&log);
    SceneObject& other = MakeBox("other", {0.2f, 0, 0}, {1, 1});
    other.AddComponent<ContactLog>(&log);
    Frames(2);
    EXPECT_TRUE(Take().empty());  // two static colliders never meet

    MakeBall({0, 0, 0});
    Frames(1);
    Lines lines = Take();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"ball Enter:other", "ball Enter:wall", "other Enter:ball", "wall Enter:ball"}));
}

TEST_F(PhysicsSystemTest, SeveralShapesOnOneObjectReportedPerCollider) {
    SceneObject& ball = MakeBall({5, 0, 0});
    SceneObject& piece = scene->CreateObject("piece");
    piece.AddComponent<BoxCollider2D>().offset = {-1, 0};
    auto& circle = piece.AddComponent<CircleCollider2D>();
    circle.offset = {1, 0};
    // A concave L made of several convex pieces is still one collider: one report per step.
    auto& poly = piece.AddComponent<PolygonCollider2D>();
    poly.points = {{-0.5f, 2}, {0.5f, 2}, {0.5f, 2.25f}, {-0.25f, 2.25f}, {-0.25f, 3}, {-0.5f, 3}};
    Frames(1);

    ball.SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:piece"});
    ball.SetPosition({-1, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Enter:piece", "ball Exit:piece"}));  // one collider began, the other ended

    ball.SetPosition({-0.4f, 2.1f, 0});  // touches two triangles of the L at once
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"ball Enter:piece", "ball Exit:piece", "ball Stay:piece"}));
    ball.SetPosition({0.3f, 2.8f, 0});  // in the notch of the L: outside
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Exit:piece"});
}

TEST_F(PhysicsSystemTest, DeactivatedOrDestroyedWhileOverlappingGivesAnExit) {
    MakeBall({0, 0, 0});
    SceneObject& a = MakeBox("a", {0, 0, 0}, {1, 1});
    SceneObject& b = MakeBox("b", {0, 0, 0}, {1, 1});
    Frames(1);
    Take();

    a.SetActive(false);
    EXPECT_EQ(Take(), Lines{"ball Exit:a"});  // at once, not at the next step
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Stay:b"});

    scene->Destroy(b);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Stay:b", "ball Exit:b"}));  // stays this frame, freed at its end
    Frames(1);
    EXPECT_TRUE(Take().empty());

    a.SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:a"});
}

TEST_F(PhysicsSystemTest, CollectingInsideAnEnterEndsThatPairInTheSameStep) {
    SceneObject& ball = MakeBall({0, 0, 0});
    SceneObject& coin = MakeBox("coin", {0, 0, 0}, {0.5f, 0.5f});
    coin.AddComponent<ContactLog>(&log);
    ball.GetComponent<ContactLog>()->onEnter = [](Collider2D& other) { other.Object().SetActive(false); };
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Enter:coin", "ball Exit:coin"}));  // the hidden coin hears nothing
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsSystemTest, MovingRotatingAndScalingObjectsKeepTheirCollidersInStep) {
    SceneObject& ball = MakeBall({1.5f, 0, 0});
    SceneObject& arm = scene->CreateObject("pivot");
    SceneObject& bar = arm.CreateChild("bar");
    bar.SetLocalPosition({1.5f, 0, 0});
    bar.AddComponent<BoxCollider2D>().size = {1, 0.2f};
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:bar"});

    arm.SetLocalEulerAngles({0, 0, 90});  // the bar swings to (0, 1.5)
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Exit:bar"});
    ball.SetPosition({0, 1.5f, 0});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:bar"});

    // Turned a quarter: long along world y now, thin along x.
    EXPECT_EQ(physics.PickObject({0, 1.9f}), &bar);
    EXPECT_EQ(physics.PickObject({0.15f, 1.2f}), nullptr);

    // Stretching the bar along its length reaches a ball beyond its old end.
    ball.SetPosition({0, 2.6f, 0});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Exit:bar"});
    bar.SetLocalScale({2, 1, 1});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Enter:bar"});

    // So does a shape setting changed at run time.
    bar.SetLocalScale({1, 1, 1});
    bar.GetComponent<BoxCollider2D>()->size = {2.5f, 0.2f};
    Frames(1);
    EXPECT_EQ(Take(), Lines{"ball Stay:bar"});
}

TEST_F(PhysicsSystemTest, WorldBoundsFollowScaleRotationAndOffset) {
    SceneObject& o = scene->CreateObject("piece");
    o.SetPosition({1, 2, 0});
    o.SetLocalScale({2, 3, 1});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = {1, 2};
    box.offset = {0.5f, 0};
    Bounds2D b = box.WorldBounds();
    EXPECT_NEAR(b.min.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.min.y, -1.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 5.0f, 1e-5f);

    o.SetLocalScale({1, 1, 1});
    o.SetLocalEulerAngles({0, 0, 90});
    b = box.WorldBounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.min.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-5f);

    // Templates are never in the physics world, yet have bounds.
    SceneObject& t = scene->CreateTemplate("t");
    auto& circle = t.AddComponent<CircleCollider2D>();
    circle.radius = 1;
    t.SetLocalScale({0.5f, 2, 1});
    b = circle.WorldBounds();
    EXPECT_NEAR(b.Size().x, 4.0f, 1e-5f);  // circles scale by the larger axis
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

// Many colliders removed at once (a piece torn down while the next is laid): the others keep
// reporting, in the order they were found; the removed ones are neither reported nor picked.
TEST_F(PhysicsSystemTest, RemovingManyCollidersKeepsTheRestInOrder) {
    MakeBall({0, 0, 0});
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(&MakeBox(("b" + std::to_string(i)).c_str(), {0, 0, 0}, {1, 1}));
    Frames(1);
    Take();
    for (int i = 0; i < 12; i += 3) boxes[i]->SetActive(false);
    scene->Destroy(*boxes[1]);
    EXPECT_EQ(Take(), (Lines{"ball Exit:b0", "ball Exit:b3", "ball Exit:b6", "ball Exit:b9"}));
    EXPECT_EQ(physics.ColliderCount(), 9u);  // the ball, b1 until the frame's end, and seven more
    EXPECT_NE(physics.PickObject({0, 0}), boxes[9]);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Stay:b11", "ball Stay:b10", "ball Stay:b8", "ball Stay:b7", "ball Stay:b5",
                             "ball Stay:b4", "ball Stay:b2", "ball Stay:b1", "ball Exit:b1"}));
    boxes[3]->SetActive(true);
    boxes[4]->SetActive(false);
    boxes[4]->SetActive(true);  // back in the same frame: one pair ends, a new one begins
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"ball Enter:b4", "ball Enter:b3", "ball Stay:b11", "ball Stay:b10",
                             "ball Stay:b8", "ball Stay:b7", "ball Stay:b5", "ball Stay:b2"}));
    EXPECT_EQ(physics.ColliderCount(), 9u);
}

TEST_F(PhysicsSystemTest, PickingPrefersNearestThenOutermost) {
    SceneObject& ball = scene->CreateObject("ball");
    ball.AddComponent<CircleCollider2D>().radius = 0.5f;
    SceneObject& core = ball.CreateChild("core");
    core.AddComponent<CircleCollider2D>().radius = 0.3f;
    SceneObject& front = scene->CreateObject("front");
    front.SetPosition({2, 0, -1});
    front.AddComponent<BoxCollider2D>();
    SceneObject& back = scene->CreateObject("back");
    back.SetPosition({2, 0, 1});
    back.AddComponent<BoxCollider2D>();

    EXPECT_EQ(physics.PickObject({0, 0}), &ball);  // core is inside too, but the root wins
    EXPECT_EQ(physics.PickObject({2, 0}), &front);
    EXPECT_EQ(physics.PickObject({5, 5}), nullptr);

    ball.SetPosition({-3, 0, 0});  // picking sees moves made since the last step
    EXPECT_EQ(physics.PickObject({-3, 0.4f}), &ball);
    EXPECT_EQ(physics.PickObject({0, 0}), nullptr);
    ball.SetActive(false);
    EXPECT_EQ(physics.PickObject({-3, 0}), nullptr);
}

}  // namespace
}  // namespace zentrak
