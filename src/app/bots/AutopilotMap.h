#pragma once
// AutopilotMap: what the autopilot knows of the play field ahead of the ball, rebuilt every
// frame from the live pieces: the floor line (segments and the centre route by height), the
// moving floors, and the gaps and obstacles, each with a prediction of where it will be a few
// frames from now (moving elements follow their LevelObject path and spin).
//
// Buffers are kept between frames, so a rebuild allocates nothing once they have grown.

#include <vector>

#include "platform/base/Math.h"
#include "playfield/LevelPiece.h"

namespace zentrak {

class LevelGenerator;
class LevelObject;
class LevelPieceInfo;
class SceneObject;

class AutopilotMap {
public:
    struct Pose {
        Vec2 position;
        float angle;  // degrees
    };
    // A gap, obstacle or moving floor as it stands now.
    struct Element {
        const PieceElement* data = nullptr;
        const SceneObject* object = nullptr;
        const LevelObject* motion = nullptr;
        Vec2 rootPosition{0, 0};
        Pose now{{0, 0}, 0};    // world pose when the map was built
        bool floor = false;     // a moving floor
        bool obstacle = false;  // an obstacle (else a gap)
    };
    AutopilotMap();

    // Gathers the pieces that are laid and lie between low and high (world y).
    void Rebuild(const LevelGenerator& generator, float low, float high);

    // Where an element will be t seconds from now.
    static Pose Predict(const Element& e, float t);
    // Signed distance from p to an element's shape at pose (negative inside).
    static float Distance(const Element& e, const Pose& pose, Vec2 p);

    // x of the line's centre at height y (the straight join across a break).
    float RouteX(float y) const;
    // Whether height y lies in a break of the fixed line.
    bool InBreak(float y) const;
    // Distance from p to the nearest edge of the fixed floor line (negative on the line); each
    // piece's line has its own width.
    float FloorEdgeDistance(Vec2 p) const;

    const std::vector<Element>& Hazards() const { return hazards_; }
    const std::vector<Element>& MovingFloors() const { return movingFloors_; }

private:
    struct Segment {
        Vec2 a, b;
        float halfWidth;
    };
    LevelPieceInfo* InfoOf(SceneObject& root);
    void Add(SceneObject& root, float low, float high);

    std::vector<std::pair<SceneObject*, LevelPieceInfo*>> infoCache_;
    const SceneObject* cachedStart_ = nullptr;
    std::vector<Segment> segments_;
    std::vector<Vec2> route_;
    std::vector<Vec2> breaks_;  // (from y, to y)
    std::vector<Element> hazards_;
    std::vector<Element> movingFloors_;
    std::vector<SceneObject*> roots_;
};

}  // namespace zentrak
