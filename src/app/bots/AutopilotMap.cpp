/*
 * Flattens the live level pieces into world-space lists and answers questions about them by
 * height, point and time. Rebuild hands the active roots to Add from the lowest up, and Add
 * appends to shared buffers; RouteX, InBreak and FloorEdgeDistance scan those buffers, so their
 * answers are as old as the last Rebuild. Predict and Distance need only an Element, and a pose
 * from the first can be passed to the second. An Element points into the pieces and owns nothing.
 */
#include "app/bots/AutopilotMap.h"

#include <algorithm>
#include <cmath>

#include "platform/base/SceneObject.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelObject.h"
#include "playfield/LevelPieceInfo.h"

namespace zentrak {
namespace {

// Plain floats: this runs some thousand times a frame.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
    const float len2 = abx * abx + aby * aby;
    // The clamp keeps the nearest point on the segment: a = (0,0), b = (0,4), p = (1,6) gives 24 /
    // 16 = 1.5, cut to 1, so b is nearest. A segment of no length counts as the point a.
    const float t = len2 > 0 ? std::clamp((apx * abx + apy * aby) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = apx - abx * t, dy = apy - aby * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance from a point in the box's own frame to a box of half extents h.
float BoxDistance(Vec2 local, Vec2 h) {
    const Vec2 q = glm::abs(local) - h;
    // Outside, the first term counts; inside, only the second. With h = (1,2), local (1.5,0) gives
    // 0.5 and the centre gives -1.
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

}  // namespace

LevelPieceInfo* AutopilotMap::InfoOf(SceneObject& root) {
    for (const auto& [object, info] : infoCache_)
        if (object == &root) return info;
    LevelPieceInfo* info = root.GetComponent<LevelPieceInfo>();
    // A null is cached too, so a root without the component is searched only once.
    infoCache_.push_back({&root, info});
    return info;
}

AutopilotMap::AutopilotMap() {
    // Room for the largest pieces up front, so that steady play never grows a buffer.
    infoCache_.reserve(64);
    segments_.reserve(256);
    route_.reserve(512);
    breaks_.reserve(64);
    hazards_.reserve(128);
    movingFloors_.reserve(64);
    roots_.reserve(16);
}

void AutopilotMap::Rebuild(const LevelGenerator& generator, float low, float high) {
    if (generator.startLevelItem != cachedStart_) {  // a fresh level: the copies are new
        infoCache_.clear();
        cachedStart_ = generator.startLevelItem;
    }
    segments_.clear();
    route_.clear();
    breaks_.clear();
    hazards_.clear();
    movingFloors_.clear();
    roots_.clear();
    if (generator.startLevelItem && generator.startLevelItem->ActiveSelf())
        roots_.push_back(generator.startLevelItem);
    for (SceneObject* root : generator.liveLevelItems)
        if (root->ActiveSelf()) roots_.push_back(root);
    // Add only ever extends the route upward, so a higher root taken first would make it drop the
    // points of a lower one.
    std::sort(roots_.begin(), roots_.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->Position().y < b->Position().y; });
    for (SceneObject* root : roots_) Add(*root, low, high);
}

void AutopilotMap::Add(SceneObject& root, float low, float high) {
    LevelPieceInfo* info = InfoOf(root);
    if (!info || !info->piece) return;
    const LevelPiece& piece = *info->piece;
    const Vec3 r3 = root.Position();
    const Vec2 origin{r3.x, r3.y};
    const float halfWidth = piece.lineWidth / 2;
    // The route keeps every point of every piece (it is cheap); only nearby shapes are kept.
    for (size_t l = 0; l < piece.lines.size(); ++l) {
        const auto& line = piece.lines[l];
        // A previous line ending at 4 and a next one starting at 6, with the origin at 10, give
        // the break (14, 16).
        if (l > 0) breaks_.push_back({origin.y + piece.lines[l - 1].back().y, origin.y + line.front().y});
        for (size_t i = 0; i < line.size(); ++i) {
            const Vec2 p = origin + line[i];
            // Strictly rising heights drop the doubled point where pieces join, and keep RouteX
            // from dividing by zero.
            if (route_.empty() || p.y > route_.back().y) route_.push_back(p);
            if (i == 0) continue;
            const Vec2 a = origin + line[i - 1];
            if (p.y < low - 2 || a.y > high + 2) continue;
            segments_.push_back({a, p, halfWidth});
        }
    }
    // Only the elements are skipped here; the piece's route, breaks and segments are already in.
    if (origin.y > high + 2 || origin.y + piece.Top() < low - 4) return;
    for (size_t i = 0; i < piece.elements.size() && i < info->elements.size(); ++i) {
        const SceneObject* object = info->elements[i];
        if (!object) continue;
        Element e;
        e.data = &piece.elements[i];
        e.object = object;
        e.motion = info->motions[i];
        e.rootPosition = origin;
        e.floor = e.data->tag == "LevelFloorMove";
        e.obstacle = e.data->tag == "LevelObstacle";
        const Vec3 at = object->Position();
        e.now = {{at.x, at.y}, object->EulerAngles().z};
        // Far from the window even at the far end of its path: not worth a look.
        const float reach = (e.motion && e.motion->moving ? e.motion->movingRange : 0) + 3;
        // With low = 0, a mover of range 2 at y = -4 stays (-4 + 5 >= 0), but a still element
        // there goes (-4 + 3 < 0).
        if (at.y + reach < low || at.y - reach > high) continue;
        (e.floor ? movingFloors_ : hazards_).push_back(e);
    }
}

AutopilotMap::Pose AutopilotMap::Predict(const Element& e, float t) {
    Pose pose = e.now;
    if (const LevelObject* m = e.motion) {
        if (m->moving)
            pose.position =
                e.rootPosition + LevelObject::PathPoint(*m, m->position, m->angle + m->movingSpeed * t);
        // The spin adds to the angle at the rebuild, while the path position is worked out afresh
        // from the root.
        if (m->rotating) pose.angle += (m->rotatingClockwise ? -1.0f : 1.0f) * m->rotatingSpeed * t;
    }
    return pose;
}

float AutopilotMap::Distance(const Element& e, const Pose& pose, Vec2 p) {
    const PieceShape& s = e.data->shape;
    const Vec2 d = p - pose.position;
    if (s.kind == PieceShapeKind::Circle) return glm::length(d) - s.radius;
    // Turning the offset back by the shape's angle lets the box tests ignore rotation: at 90
    // degrees, d = (0,1) becomes local (1,0).
    const float a = -pose.angle * LevelObject::DEG_TO_RAD;
    const Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    if (s.kind == PieceShapeKind::Box) return BoxDistance(local, s.size * 0.5f);
    // A cross is the box joined with itself turned on its side, so the nearer of the two counts.
    return std::min(BoxDistance(local, {s.size.x / 2, s.size.y / 2}),
                    BoxDistance(local, {s.size.y / 2, s.size.x / 2}));
}

float AutopilotMap::RouteX(float y) const {
    if (route_.empty()) return 0;
    if (y <= route_.front().y) return route_.front().x;
    for (size_t i = 1; i < route_.size(); ++i) {
        if (y > route_[i].y) continue;
        const Vec2 a = route_[i - 1], b = route_[i];
        // Here a.y < y <= b.y: between (0,10) and (2,14), y = 11 gives x = 0.5.
        return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    }
    return route_.back().x;
}

bool AutopilotMap::InBreak(float y) const {
    for (const Vec2& b : breaks_)
        if (y > b.x && y < b.y) return true;
    return false;
}

float AutopilotMap::FloorEdgeDistance(Vec2 p) const {
    float best = 1e9f;
    // The half width comes off before comparing, because the nearest centre line need not have the
    // nearest edge. With no segments the result stays at 1e9, far from any floor.
    for (const Segment& s : segments_) best = std::min(best, SegmentDistance(p, s.a, s.b) - s.halfWidth);
    return best;
}

}  // namespace zentrak
