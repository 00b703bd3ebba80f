#pragma once
// HumanPlayer: a stand-in for a person, for the piece checker. Like the autopilot it plays through
// the raw finger input only, but within a person's limits:
//  - it sees the play field as it was one reaction time ago (drawn once per player from
//    MIN_REACTION..MAX_REACTION), and only what lies in the view. It never knows where a moving
//    element is going: it sees where the element is and how fast it moves, and keeps further away
//    from faster ones;
//  - its finger moves at most MAX_SPEED on the glass, gains or loses speed by at most MAX_ACCEL,
//    and misses its aim by a small error that drifts;
//  - it takes hold of the ball once per run: when the ball slips away or is lost it is done.
//
// Every few frames it decides anew: of a handful of moves (ride with the view, hold back, hurry,
// flick upward; keep to the centre of the line or to either side) it takes the one closest to
// riding with the view that, in the picture it has, keeps the ball on the floor and clear of every
// gap and obstacle for the next ~0.7 s. Call Drive() before each frame.

#include <array>
#include <cstdint>
#include <vector>

#include "app/AutopilotMap.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace zentrak {

class Camera;
class LevelGenerator;
class Player;
class PointerInput;
class Scene;
class SceneObject;

class HumanPlayer {
public:
    static constexpr int FINGER = 6;              // a finger id neither the mouse nor the autopilot uses
    static constexpr float MAX_SPEED = 12.0f;     // the finger on the glass, world units per second
    static constexpr float MAX_ACCEL = 100.0f;    // world units per second squared
    static constexpr float MIN_REACTION = 0.15f;  // seconds
    static constexpr float MAX_REACTION = 0.25f;

    HumanPlayer(Scene& scene, PointerInput& input, uint32_t seed);

    // Pushes this frame's finger events.
    void Drive();
    // The run is over for it: the ball was lost or slipped from its finger.
    bool Finished() const { return finished_; }
    // Seconds between a moment and its being seen.
    float ReactionTime() const;

private:
    static constexpr int kMaxSeen = 64;      // elements in one picture
    static constexpr int kMotionFrames = 6;  // how far back speeds are judged from
    static constexpr int kHistory = 16 + kMotionFrames;

    struct Seen {
        const SceneObject* object;
        AutopilotMap::Pose pose;
    };
    struct Picture {
        std::array<Seen, kMaxSeen> seen;
        int count = 0;
    };
    // An element as it is seen: where it was a reaction time ago, and how fast it moved then.
    struct Sighting {
        const AutopilotMap::Element* element;
        AutopilotMap::Pose pose;
        float speed;  // how fast it looks to move (its fastest point), world units per second
    };
    struct Plan {
        float rise;    // the finger's speed up the glass, world units per second (negative: down)
        float offset;  // aimed this far to the side of the line's centre, world units
        int frames;    // of that rise, before riding with the view again
    };
    // What a move does to the ball, frame by frame, as the player imagines it.
    struct Motion {
        Vec2 ball;
        Vec2 finger;  // velocity on the glass
        float cameraX;
        float screenY;  // the ball's height in the view
    };

    bool Resolve();
    void Look(Vec2 camera, float halfHeight);
    const Picture* Remembered(int framesAgo) const;
    void See();
    void Decide(const Motion& now);
    struct Outcome {
        int frames;    // the move keeps the ball safe this long in the picture (kHorizon: all the way)
        float room;    // the least room left to a gap or obstacle meanwhile, world units
        int offFloor;  // the most frames in a row off the floor
    };
    Outcome Imagine(const Plan& plan, Motion m) const;
    void Move(const Plan& plan, Motion& m, float aimX, float aimRise) const;
    float TrackX(float y) const;
    bool OnFloor(Vec2 p) const;
    // Room from p, t seconds ahead, to the nearest gap or obstacle, beyond the ball's core and the
    // caution kept from what moves.
    float Room(Vec2 p, float t) const;
    void Press();
    void Release();

    Scene& scene_;
    PointerInput& input_;
    Random random_;
    Player* player_ = nullptr;
    Camera* camera_ = nullptr;
    LevelGenerator* generator_ = nullptr;
    AutopilotMap map_;

    int reactionFrames_;
    std::array<Picture, kHistory> pictures_{};
    int64_t looks_ = 0;
    std::vector<Sighting> hazards_;
    std::vector<Sighting> floors_;

    bool pressed_ = false;
    bool finished_ = false;
    int wait_;             // frames before taking hold
    Vec2 finger_{0, 0};    // on the glass, world units from the view's centre
    Vec2 velocity_{0, 0};  // of the finger on the glass
    Vec2 grip_{0, 0};      // from the ball to the finger
    Vec2 lastCamera_{0, 0};
    float cameraRise_ = 0;  // how fast the view climbs, as it looks
    Vec2 aim_{0, 0};        // drifting aim error: sideways (world units), upward speed
    Vec2 expected_{0, 0};   // where the ball should be after the last move
    Plan plan_{0, 0, 0};
    int nextDecision_ = 0;
    int offFloor_ = 0;  // frames the ball has been off the floor, as it looks
};

}  // namespace zentrak
