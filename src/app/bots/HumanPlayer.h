#pragma once
// HumanPlayer: a stand-in for a newcomer, for the piece checker. Like the autopilot it plays
// through the raw finger input only, but within a person's limits (Limits):
//  - everything it sees is a reaction time old: the ball, the view, the moving floors, the gaps
//    and obstacles, and only what lay in the view then. It knows its own finger's moves at once
//    (as a hand does) and adds them, with the view's climb as it last saw it, to the old picture
//    of the ball. It never knows where a moving element is going: it sees where the element was,
//    how it moved then, carries that motion on in its mind, and keeps further away from faster
//    ones;
//  - it makes up its mind a few times a second, not every frame: between two decisions the
//    finger plays the last plan out without looking, and a flick, once begun, is played out whole;
//  - its finger moves at most Limits::fingerSpeed on the glass and gains or loses speed by at most
//    MAX_ACCEL; it misses the point it aims at by an error that drifts (Limits::aimError, a
//    thumb tracking on glass), which the hand does not feel: only the eye sees it, late;
//  - it takes hold of the ball once per run: when the ball slips away or is lost it is done.
//
// At a decision: of a handful of moves (ride with the view, hold back, hurry, flick upward; keep
// to the centre of the line or to either side) it takes the one closest to riding with the view
// that, in the picture it has, keeps the ball on the floor and clear of every gap and obstacle for
// the next ~0.7 s. Call Drive() before each frame.

#include <array>
#include <cstdint>
#include <vector>

#include "app/bots/AutopilotMap.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"

namespace zentrak {

class Camera;
class LevelGenerator;
class Player;
class PointerInput;
class Scene;
class SceneObject;

// What sets a newcomer apart from a machine; the piece checker's options.
struct HumanPlayerLimits {
    float reaction = 0.3f;     // seconds between a moment and its being seen
    float fingerSpeed = 8.0f;  // the finger's top speed on the glass, world units per second
    float aimError = 0.15f;    // how far the finger misses its aim, world units (spread per axis)
};

class HumanPlayer {
public:
    static constexpr int FINGER = 6;            // a finger id neither the mouse nor the autopilot uses
    static constexpr float MAX_ACCEL = 100.0f;  // world units per second squared
    // A decision at most this often, seconds: a person corrects a tracking move in steps.
    static constexpr float DECISION_INTERVAL = 0.2f;

    using Limits = HumanPlayerLimits;

    HumanPlayer(Scene& scene, PointerInput& input, uint32_t seed, const Limits& limits = {});

    // Pushes this frame's finger events.
    void Drive();
    // The run is over for it: the ball was lost or slipped from its finger.
    bool Finished() const { return finished_; }
    // Seconds between a moment and its being seen (the reaction in whole frames).
    float ReactionTime() const;
    // How fast the fastest gap, obstacle or moving floor in the picture of the last decision looks
    // to move (its fastest point), world units per second.
    float FastestSeen() const;

private:
    static constexpr int kMaxSeen = 64;      // elements in one picture
    static constexpr int kMotionFrames = 6;  // how far back motion is judged from

    struct Seen {
        const SceneObject* object;
        AutopilotMap::Pose pose;
    };
    // One frame as the eye took it in.
    struct Picture {
        Vec2 camera{0, 0};
        Vec2 ball{0, 0};
        Vec2 intent{0, 0};  // where the hand meant the finger to be then
        std::array<Seen, kMaxSeen> seen;
        int count = 0;
    };
    // An element as it is seen: where it was a reaction time ago, and how it moved then.
    struct Sighting {
        const AutopilotMap::Element* element;
        AutopilotMap::Pose pose;
        Vec2 velocity;  // of its centre, world units per second
        float spin;     // degrees per second
        float speed;    // its fastest point, world units per second
    };
    struct Plan {
        float rise;    // the finger's speed up the glass, world units per second (negative: down)
        float offset;  // aimed this far to the side of the line's centre, world units
        int frames;    // of that rise, before riding with the view again
        int after;     // frames of riding along before the rise
        bool flick;    // a quick throw up the glass, played out whole once begun
        float RiseAt(int frame) const { return frame >= after && frame < after + frames ? rise : 0; }
    };
    // What a move does to the ball, frame by frame, as the player imagines it.
    struct Motion {
        Vec2 ball;
        Vec2 finger;  // velocity on the glass
        float cameraX;
        float screenY;  // the ball's height in the view
    };
    struct Outcome {
        int frames;    // the move keeps the ball safe this long in the picture (kHorizon: all the way)
        float room;    // the least room left to a gap or obstacle meanwhile, world units
        int offFloor;  // the most frames in a row off the floor
    };

    bool Resolve();
    void Look(Vec2 camera, float halfHeight);
    const Picture* Remembered(int framesAgo) const;
    // The picture of a reaction time ago brought up to now: the state decided from.
    Motion Estimate() const;
    void See();
    void Decide(const Motion& now);
    Outcome Imagine(const Plan& plan, Motion m) const;
    // One frame of a plan, t seconds after the decision.
    void Move(float rise, float offset, Motion& m, float t) const;
    // Where a sighted element is believed to be t seconds after the decision.
    AutopilotMap::Pose PoseAt(const Sighting& s, float t) const;
    float TrackX(float y, float t) const;
    bool OnFloor(Vec2 p, float t) const;
    // Room from p, t seconds after the decision, to the nearest gap or obstacle, beyond the ball's
    // core and the caution kept from what moves.
    float Room(Vec2 p, float t) const;
    void Steer();
    void Press();
    void Release();

    Scene& scene_;
    PointerInput& input_;
    Random random_;
    Limits limits_;
    Player* player_ = nullptr;
    Camera* camera_ = nullptr;
    LevelGenerator* generator_ = nullptr;
    AutopilotMap map_;

    int reactionFrames_;
    std::vector<Picture> pictures_;  // a reaction and a motion's judging long, filled in turn
    int64_t looks_ = 0;
    std::vector<Sighting> hazards_;
    std::vector<Sighting> floors_;
    float seenTop_ = 0;  // the top of the view in the picture decided from, world y

    bool pressed_ = false;
    bool finished_ = false;
    int wait_;              // frames before taking hold
    Vec2 finger_{0, 0};     // on the glass, world units from the view's centre
    Vec2 velocity_{0, 0};   // of the finger on the glass
    Vec2 intent_{0, 0};     // where the hand means the finger to be, on the glass
    Vec2 grip_{0, 0};       // from the ball to the finger
    Vec2 aim_{0, 0};        // drifting aim error, world units
    Vec2 aimFelt_{0, 0};    // the part of it the finger has followed
    Vec2 expected_{0, 0};   // where the ball should be after the last move
    float cameraRise_ = 0;  // how fast the view climbs, as it looks
    Motion mind_{};         // the ball as the player believes it is now
    Plan plan_{0, 0, 0, 0, false};
    int nextDecision_ = 0;
    int sinceDecision_ = 0;  // frames
    int offFloor_ = 0;       // frames the ball has been off the floor, as it believes
};

}  // namespace zentrak
