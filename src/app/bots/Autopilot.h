#pragma once
// Autopilot: a bot that plays the ball through the raw finger input, exactly as a finger does: a
// press on the ball, a held finger that moves every frame, a lift. Call Drive() before each frame.
//
// Steering: every frame it tries a few plans for the next 0.8 s — ride with the view, wait, go
// faster, dash (a quick flick across a break), each with a sideways offset on the line — and
// keeps the one closest to riding with the view that stays on the floor (never more than three
// frames off it) and clear of every gap and obstacle as they will move. After a loss it presses
// the back key until the ball is ready again (declining a continue, leaving the result screen).

#include <cstdint>
#include <string>

#include "app/bots/AutopilotMap.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace zentrak {

class Camera;
class CameraFollower;
class LevelGenerator;
class Player;
class PointerInput;
class Scene;

class Autopilot {
public:
    static constexpr int FINGER = 5;           // a finger id the mouse never uses
    static constexpr float DASH_STEP = 0.45f;  // world units per frame of a flick
    static constexpr float SIDE_STEP = 0.2f;   // world units per frame sideways

    struct Stats {
        int runs = 0;    // runs started (touches in Ready)
        int losses = 0;  // balls lost
        int64_t heldFrames = 0;
        float bestHeight = 0;  // highest ball y in any run (the climb, whatever the origin)
    };

    Autopilot(Scene& scene, PointerInput& input, uint32_t seed);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Seconds of held play after which a run is ended on purpose (0: never): soaks need runs to end.
    void SetRunLimit(float seconds) { runLimit_ = seconds; }
    // Pushes this frame's finger events (and the back key after a loss).
    void Drive();
    const Stats& GetStats() const { return stats_; }
    std::string Summary() const;

private:
    struct Plan {
        float speed;  // multiple of the view's speed
        int dashFrames;
        float offset;  // sideways, world units
    };
    struct Outcome {
        bool safe;
        int survived;  // frames
    };

    bool Resolve();
    void Steer();
    Outcome Evaluate(const Plan& plan, Vec2 start, float viewSpeed, float camY, float halfHeight) const;
    float TrackX(float y, float t) const;
    bool OnFloor(Vec2 p, float t) const;
    bool Clear(Vec2 p, float t) const;
    void Press(Vec2 world);
    void MoveTo(Vec2 world);
    void Release();

    Scene& scene_;
    PointerInput& input_;
    Random random_;
    bool enabled_ = true;
    float runLimit_ = 0;

    Player* player_ = nullptr;
    Camera* camera_ = nullptr;
    CameraFollower* follower_ = nullptr;
    LevelGenerator* generator_ = nullptr;
    AutopilotMap map_;

    bool holding_ = false;
    bool lostSinceReady_ = false;
    int wait_ = 0;  // frames before the next touch in Ready
    int backTimer_ = 0;
    int runFrames_ = 0;
    Vec2 target_{0, 0};       // where the ball is being put
    int64_t seenOrigin_ = 0;  // the world origin's height target_ is measured from
    float lastOffset_ = 0;
    int lastState_ = 0;
    int offFloorNow_ = 0;  // frames the ball has been off the floor, as the map sees it
    int slipping_ = 0;     // frames the ball has not been where the finger put it
    Stats stats_;
};

}  // namespace zentrak
