/*
 * Checks the easing formulas, the shake curve and the tween service that drives objects with them.
 * Tests start tweens on the fixture's object, step whole frames and compare the value at a known
 * time, so most expectations are simple frame arithmetic at 60 frames a second. They cover delays,
 * loops, pausing and cancelling, and what happens to tweens and their handles when objects are
 * destroyed or records are reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/SceneObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenService.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Must match the step that the fixture's frames advance by, since it turns seconds into frame
// counts.
constexpr float kFrame = 1.0f / 60.0f;

TEST(EasingTest, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // By hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and OutExpo at 0.1 is 1 - 2^-1 = 0.5.
    // OutElastic at 0.15 is at a crest of its wave, which leaves 1 + 2^-1.5, about 1.354. Times
    // outside 0 to 1 must give the end values.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutExpo, 1.0f, 1.0f},     {Ease::OutElastic, 0.15f, 1 + std::exp2(-1.5f)},
        {Ease::OutElastic, 0.0f, 0.0f},  {Ease::OutElastic, 1.0f, 1.0f},
        {Ease::OutQuad, -1.0f, 0.0f},    {Ease::OutQuad, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EasingTest, ElasticOvershootsThenSettles) {
    float peak = 0;
    // The crest near 0.15 is about 1.35, well above the limit of 1.2. By 0.9 the swing has shrunk
    // to about 2^-9, or 0.002.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.2f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
}

TEST(AnimationCurveTest, ShakePassesThroughItsPointsAndStaysBetweenThem) {
    const AnimationCurve& shake = AnimationCurve::Shake();
    EXPECT_FLOAT_EQ(shake.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(shake.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(shake.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(shake.Evaluate(0.75f), -1);
    EXPECT_FLOAT_EQ(shake.Evaluate(1), 0);
    // Hitting the five points is not enough, as a smooth curve can bulge past its keys. The
    // samples check the stretches between them, with a little slack for rounding.
    for (int i = 0; i <= 100; ++i) {
        const float v = shake.Evaluate(i / 100.0f);
        EXPECT_LE(v, 1.0f + 1e-6f);
        EXPECT_GE(v, -1.0f - 1e-6f);
    }
}

class TweenServiceTest : public test::GameTest {
protected:
    // The base class is built first, so the scene already exists when this member is initialised.
    SceneObject& object = scene->CreateObject("thing");
};

TEST_F(TweenServiceTest, MovesFromTheCurrentPositionAndCompletesOnTime) {
    object.SetLocalPosition({1, 0, 0});
    int completed = 0;
    // 0.4 s is 24 frames. After 12 the object is half way, at x = 1 + 2 * 0.5 = 2; after 23 it
    // must not have completed; the 24th completes it exactly on the target.
    tweens->MoveLocal(object, {3, 2, 0}, 0.4f).OnComplete([&] { ++completed; });
    Frames(12);  // half way, linear
    EXPECT_NEAR(object.LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(object.LocalPosition().y, 1.0f, 1e-4f);
    Frames(11);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(object.LocalPosition(), Vec3(3, 2, 0));
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens->RunningCount(), 0u);
}

TEST_F(TweenServiceTest, DelayedTweenTakesItsStartValueWhenItStarts) {
    // The hand hint chains moves by delays: the second must start where the first ended.
    tweens->MoveLocal(object, {1, 0, 0}, 0.5f).SetDelay(0.5f);
    // Starts at frame 120, long after the first move ended at frame 60. Frame 135 is half way
    // through it. Had it taken its start value when it was created, x would be 0.5 there instead
    // of 1.
    tweens->MoveLocal(object, {1, 1, 0}, 0.5f).SetDelay(2.0f);
    Frames(29);
    EXPECT_EQ(object.LocalPosition(), Vec3(0, 0, 0));
    Frames(31);
    EXPECT_EQ(object.LocalPosition(), Vec3(1, 0, 0));
    Frames(60 + 15);
    EXPECT_NEAR(object.LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(object.LocalPosition().y, 0.5f, 1e-4f);
}

TEST_F(TweenServiceTest, ValueTweenStepsFromStartToEndAndFinishesWithDelayedCalls) {
    std::vector<float> seen;
    bool done = false;
    // A null object makes a tween that belongs to nobody. The delay is 15 frames and the run 30,
    // so 14 frames give no step and 45 finish it.
    tweens->Value(nullptr, 0.0f, 10.0f, 0.5f, [&](float v) { seen.push_back(v); })
        .SetDelay(0.25f)
        .OnComplete([&] { done = true; });
    Frames(14);
    EXPECT_TRUE(seen.empty());
    Frames(31);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front(), 0.0f, 1e-4f);  // started exactly at the end of the delay
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
    EXPECT_TRUE(done);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenServiceTest, LoopModes) {
    struct Case {
        const char* name;
        int pingPong;  // -1: none
        int repeat;    // 0: none
        float at;      // seconds
        float expected;
        bool running;
    };
    // Leg of 0.5 s from 0 to 1, linear.
    const Case cases[] = {
        {"ping-pong forever, on the way back", 0, 0, 0.75f, 0.5f, true},
        {"ping-pong forever, back home", 0, 0, 1.0f, 0.0f, true},
        {"ping-pong forever, much later", 0, 0, 5.25f, 0.5f, true},
        {"one there-and-back, at the far end", 1, 0, 0.5f, 1.0f, true},
        {"one there-and-back, done", 1, 0, 1.0f, 0.0f, false},
        {"two there-and-backs, second trip", 2, 0, 1.25f, 0.5f, true},
        {"repeat 3, restarted", -1, 3, 1.25f, 0.5f, true},
        {"repeat 3, done", -1, 3, 1.5f, 1.0f, false},
    };
    for (const Case& c : cases) {
        // Lies outside the 0 to 1 range of the tween, so a setter that never ran cannot pass as a
        // result.
        float value = -1;
        TweenHandle h = tweens->Value(&object, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
        if (c.pingPong >= 0) h.SetPingPong(c.pingPong);
        if (c.repeat > 0) h.SetRepeat(c.repeat);
        // Rounds because the division can fall just below a whole number, and plain truncation
        // would then lose a frame. For example 1.25 s gives 75 frames, which is two full legs and
        // half of a third.
        Frames(static_cast<int>(std::lround(c.at / kFrame)));
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.name;
        EXPECT_EQ(h.IsRunning(), c.running) << c.name;
        // Endless cases would otherwise run on into the next one, with a setter that refers to
        // this round's value, which is gone by then.
        tweens->Cancel(object);
    }
}

TEST_F(TweenServiceTest, PingPongWayBackMirrorsTheEasing) {
    float value = 0;
    tweens->Value(&object, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::OutQuad)
        .SetPingPong();
    Frames(15);
    const float out = value;
    Frames(30);  // 0.25 s before home on the way back
    // Frame 15 is 0.25 s out, where OutQuad gives 0.75. Frame 45 is 0.25 s before home and must
    // give the same. Easing the way back afresh would give 1 - 0.75 = 0.25.
    EXPECT_NEAR(value, out, 1e-4f);
}

TEST_F(TweenServiceTest, CompletionOfAnEndlessTweenNeverRuns) {
    bool done = false;
    tweens->ScaleLocal(object, {2, 2, 1}, 0.1f).SetPingPong().OnComplete([&] { done = true; });
    // 120 frames are 2 s, or ten trips there and back, so a completion per trip would have shown
    // itself.
    Frames(120);
    EXPECT_FALSE(done);
}

TEST_F(TweenServiceTest, CancelPauseResumeActOnOneObjectOnly) {
    SceneObject& other = scene->CreateObject("other");
    tweens->MoveLocal(object, {1, 0, 0}, 1.0f);
    float value = 0;
    bool done = false;
    tweens->Value(&object, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { done = true; });
    tweens->MoveLocal(other, {1, 0, 0}, 1.0f);

    Frames(15);
    // Holds both the move and the value tween, since both belong to this object. The other object
    // goes on to 45 of its 60 frames, which is 0.75, while this one stays at 15, which is 0.25.
    tweens->Pause(object);
    Frames(30);
    EXPECT_NEAR(object.LocalPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(other.LocalPosition().x, 0.75f, 1e-4f);
    EXPECT_TRUE(tweens->IsTweening(object));

    tweens->Resume(object);
    Frames(15);
    EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-4f);  // paused time did not count

    // Cancelling leaves the values where they are and does not count as completing, so both stay
    // at 0.5 and the callback stays silent.
    tweens->Cancel(object);
    EXPECT_FALSE(tweens->IsTweening(object));
    Frames(60);
    EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    EXPECT_EQ(other.LocalPosition().x, 1.0f);
}

TEST_F(TweenServiceTest, PauseHoldsTheDelayToo) {
    tweens->MoveLocal(object, {1, 0, 0}, 0.5f).SetDelay(0.5f);
    Frames(15);
    tweens->Pause(object);
    Frames(60);
    tweens->Resume(object);
    // 15 frames before the pause and 14 after make 29 of the 30 frames of delay, so nothing has
    // moved. The next 16 reach frame 45, half way through the move.
    Frames(14);
    EXPECT_EQ(object.LocalPosition().x, 0.0f);
    Frames(16);
    EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenServiceTest, TweenOfADestroyedObjectStopsWithoutCallbacks) {
    int steps = 0;
    bool done = false;
    tweens->Value(&object, 0.0f, 1.0f, 0.5f, [&](float) { ++steps; }).OnComplete([&] { done = true; });
    tweens->ScaleLocal(object, {2, 2, 2}, 0.5f);
    Frames(5);
    const int before = steps;
    scene->Destroy(object);
    // Takes the object down at once. The fixture's reference to it is dead from here on, so the
    // checks below look only at the counters and the service.
    scene->FlushDestroyed();
    Frames(60);
    EXPECT_EQ(steps, before);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens->RunningCount(), 0u);
}

TEST_F(TweenServiceTest, ColourAndAlphaOfARenderer) {
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.color = {0.2f, 0.4f, 0.6f, 1.0f};
    tweens->AlphaTo(shape, 0.0f, 0.5f);
    Frames(15);
    EXPECT_EQ(shape.color.r, 0.2f);
    EXPECT_EQ(shape.color.g, 0.4f);
    EXPECT_NEAR(shape.color.a, 0.5f, 1e-4f);

    // The alpha tween keeps running while the colour changes under it.
    shape.color.r = 1;
    Frames(1);
    EXPECT_EQ(shape.color.r, 1.0f);

    // Cancelling by object also stops the tween of its renderer. Otherwise the old alpha tween
    // would still be writing while the colour tween runs.
    tweens->Cancel(object);
    tweens->ColorTo(shape, {0, 0, 0, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(shape.color, (Color{0, 0, 0, 1}));
}

TEST_F(TweenServiceTest, ShakeTurnsTwiceAndComesBackToRest) {
    object.SetLocalEulerAngles({0, 0, 30});
    // A rest pose other than zero shows that the shake turns relative to where the object stood
    // and returns there.
    const Quat rest = object.LocalRotation();
    float maxTilt = 0;
    bool done = false;
    tweens->RotateAroundLocal(object, {1, 0, 0}, 0.5f, 0.12f)
        .SetCurve(AnimationCurve::Shake())
        .SetRepeat(2)
        .OnComplete([&] { done = true; });
    // Two passes take 0.24 s, or 14.4 frames, so the 15th frame is the first one past the end.
    for (int i = 0; i < 15; ++i) {  // two passes of 0.12 s
        Frames(1);
        // Undoing the rest pose first leaves just the turn away from it, whose angle should not
        // exceed the 0.5 degrees asked for.
        const float tilt = glm::degrees(glm::angle(glm::inverse(rest) * object.LocalRotation()));
        maxTilt = std::max(maxTilt, tilt);
        EXPECT_LE(tilt, 0.5f + 1e-3f);
    }
    // Less than 0.5, since the frames need not fall exactly on the crest of the curve.
    EXPECT_GT(maxTilt, 0.4f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(glm::angle(glm::inverse(rest) * object.LocalRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenServiceTest, CallbacksMayStartAndCancelTweens) {
    // A completion that starts the next round (the hand hint loops this way).
    int rounds = 0;
    // Needs a named std::function, because the lambda hands itself on as the next completion and
    // so must be able to refer to itself.
    std::function<void()> round = [&] {
        ++rounds;
        tweens->MoveLocal(object, {static_cast<float>(rounds), 0, 0}, 0.1f).OnComplete(round);
    };
    round();
    Frames(60);
    // A round is 6 frames, so 60 frames could end ten of them. The bound allows each round to lose
    // a frame: 60 / 7 gives 8 completions, plus the round started by hand.
    EXPECT_GE(rounds, 9);
    tweens->Cancel(object);

    // A setter that cancels its own tween stops it at once.
    int steps = 0;
    // Declared before the tween is made because the setter refers to it. It is filled in when the
    // call returns, well before the third step uses it.
    TweenHandle self;
    self = tweens->Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) {
        if (++steps == 3) self.Cancel();
    });
    Frames(30);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(TweenServiceTest, RecordsAreReusedInSteadyPlay) {
    // Each tween lasts 6 frames and gets 7, so its record is free again before the next one is
    // made.
    for (int i = 0; i < 50; ++i) {
        tweens->Value(&object, 0.0f, 1.0f, 0.1f, [](float) {});
        Frames(7);
    }
    EXPECT_EQ(tweens->RunningCount(), 0u);
    // A stale handle of a reused slot must not touch the new tween.
    TweenHandle old = tweens->Value(&object, 0.0f, 1.0f, 0.05f, [](float) {});
    Frames(5);
    float value = 0;
    TweenHandle fresh = tweens->Value(&object, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    // The old tween ended after 3 frames, so the fresh one may have taken over its record. The old
    // handle must notice this and do nothing.
    old.Cancel();
    EXPECT_TRUE(fresh.IsRunning());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

// On its object's teardown, starts a tween on another object (which may be torn down in the same
// batch, later).
class TweenOnDestroy : public ComponentOf<TweenOnDestroy> {
public:
    TweenService* tweens = nullptr;
    SceneObject* target = nullptr;
    int* steps = nullptr;
    void OnDestroy() override {
        // Copies the pointer into the setter instead of capturing this, because the component will
        // be gone before the tween could take a step.
        tweens->Value(target, 0.0f, 1.0f, 10.0f, [s = steps](float) { ++*s; });
    }
};

// Many objects torn down in one frame (a piece with its coins): exactly their tweens stop, also
// the ones made during the teardown itself and the ones that took over reclaimed records.
TEST_F(TweenServiceTest, TearingDownManyObjectsStopsExactlyTheirTweens) {
    constexpr int kCount = 40;
    std::vector<SceneObject*> objects;
    // Sized once and never grown. Each setter keeps its own copy of the index and counts in its
    // own slot.
    std::vector<int> steps(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(&scene->CreateObject("o" + std::to_string(i)));
        // 10 s is 600 frames and the whole test runs for 8, so no tween ends on its own and each
        // drop in the count comes from a teardown.
        tweens->Value(objects[i], 0.0f, 1.0f, 10.0f, [&steps, i](float) { ++steps[i]; });
        tweens->ScaleLocal(*objects[i], {2, 2, 2}, 10.0f);
    }
    // The first one's teardown starts tweens on the second (torn down later in the same batch).
    int madeInTeardown = 0;
    auto& hook = objects[0]->AddComponent<TweenOnDestroy>();
    hook.tweens = tweens.get();
    // Both the hook's object and its target have even numbers, so they are torn down in the same
    // batch and the tween is made for an object already on its way out.
    hook.target = objects[2];
    hook.steps = &madeInTeardown;
    Frames(1);
    for (int i = 0; i < kCount; i += 2) scene->Destroy(*objects[i]);
    Frames(1);
    EXPECT_EQ(tweens->RunningCount(), static_cast<size_t>(kCount));  // two each for the odd ones
    const std::vector<int> before = steps;
    Frames(5);
    // The odd objects step once in each of the 5 frames, and the even ones not at all. A teardown
    // that stopped a neighbour's tween would show up here under its index.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(steps[i], before[i] + (i % 2 ? 5 : 0)) << i;
    EXPECT_EQ(madeInTeardown, 0);

    // Reclaimed records now serve new tweens of the survivors; tearing those down stops them too.
    for (int i = 1; i < kCount; i += 2) tweens->Value(objects[i], 0.0f, 1.0f, 10.0f, [](float) {});
    for (int i = 1; i < kCount; i += 4) scene->Destroy(*objects[i]);
    Frames(1);
    // The 20 survivors have three tweens each. Every second one of them is destroyed, which leaves
    // 10 * 3 = 30, the same as 40 / 4 * 3.
    EXPECT_EQ(tweens->RunningCount(), static_cast<size_t>(kCount / 4 * 3));
}

}  // namespace
}  // namespace zentrak
