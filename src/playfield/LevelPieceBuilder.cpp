/*
 * Builds the scene objects of a piece from its data: colliders for the physics and stacked shapes
 * for the look, both from the same sizes. BuildTemplate makes the root and then adds the floor,
 * the elements and the coins as its children. Tags and names set here are read elsewhere:
 * LevelItem measures the child tagged "LevelFloor", and LevelPieceInfo finds the elements by name.
 */
#include "playfield/LevelPieceBuilder.h"

#include <cmath>

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "playfield/CrossCollider2D.h"
#include "playfield/FloorLineCollider2D.h"
#include "playfield/LevelCoin.h"
#include "playfield/LevelItem.h"
#include "playfield/LevelObject.h"
#include "playfield/LevelPieceInfo.h"

namespace zentrak {
namespace {

// Draw order of the play field (the ball and its effects sit above 20). A hole lies over the line:
// where it eats into the line it must be seen, since the ball is lost there all the same.
constexpr int kOrderFloor = 1, kOrderGap = 3, kOrderMovingFloor = 7, kOrderObstacle = 10, kOrderCoin = 13;

constexpr Color kLine = {1, 1, 1, 0.9f};
constexpr Color kLineShadow = {0.05f, 0.06f, 0.2f, 0.25f};
constexpr Color kGap = {0.04f, 0.05f, 0.16f, 0.85f};
constexpr Color kGapRim = {1, 1, 1, 0.35f};
constexpr Color kObstacle = {0.08f, 0.1f, 0.26f, 1};
constexpr Color kObstacleRim = {1, 1, 1, 0.95f};
constexpr Color kStripe = {0.75f, 0.8f, 0.95f, 0.9f};
constexpr Color kCoin = Color::FromBytes(255, 200, 61);
constexpr Color kCoinRing = Color::FromBytes(255, 228, 140);
constexpr Color kCoinShine = {1, 1, 1, 0.9f};
constexpr float kCoinRadius = 0.28f;
constexpr float kShadowSoftness = 0.3f;  // world units: the line floats over the sky

// Collider and look of an element's shape; `grow` widens the rim drawn behind the body.
void AddShapeParts(SceneObject& o, const PieceShape& s, Color body, Color rim, int order, float grow) {
    // The collider takes the plain size in each case, so the rim is only drawn and does not hit
    // anything. The rim uses the given order and the body the next one, so the order above must be
    // left free for it.
    switch (s.kind) {
        case PieceShapeKind::Circle: {
            o.AddComponent<CircleCollider2D>().radius = s.radius;
            ShapeRenderer::AddTo(o, ShapeKind::Circle, rim, order).radius = s.radius + grow;
            ShapeRenderer::AddTo(o, ShapeKind::Circle, body, order + 1).radius = s.radius;
            break;
        }
        case PieceShapeKind::Box: {
            o.AddComponent<BoxCollider2D>().size = s.size;
            // The radius may not exceed half the shorter side: a box 0.2 wide gets 0.1 instead of
            // 0.12.
            const float corner = std::min(0.12f, std::min(s.size.x, s.size.y) / 2);
            auto& back = ShapeRenderer::AddTo(o, ShapeKind::Box, rim, order);
            // The rim grows on both sides, hence twice: a 1 by 0.5 box with grow 0.05 gets a 1.1
            // by 0.6 back.
            back.size = s.size + Vec2(2 * grow);
            // Adding grow to the radius as well keeps the rim equally wide round the corners.
            back.cornerRadius = corner + grow;
            auto& front = ShapeRenderer::AddTo(o, ShapeKind::Box, body, order + 1);
            front.size = s.size;
            front.cornerRadius = corner;
            break;
        }
        case PieceShapeKind::Cross: {
            o.AddComponent<CrossCollider2D>().size = s.size;
            // Both rims share one order and both bodies the next, so the rim of the second arm
            // does not cut across the body of the first where they meet.
            for (int arm = 0; arm < 2; ++arm) {
                const Vec2 size = arm == 0 ? s.size : Vec2(s.size.y, s.size.x);
                auto& back = ShapeRenderer::AddTo(o, ShapeKind::Box, rim, order);
                back.size = size + Vec2(2 * grow);
                // size.y is the thickness for both arms, whichever way they lie; half of it makes
                // the arm ends round.
                back.cornerRadius = s.size.y / 2 + grow;
                auto& front = ShapeRenderer::AddTo(o, ShapeKind::Box, body, order + 1);
                front.size = size;
                front.cornerRadius = s.size.y / 2;
            }
            break;
        }
    }
}

// One collider holds all the polylines, so the ball deals with a single floor even where it has
// breaks. The drawing needs a shadow and a stroke for each polyline, as a shape holds one run of
// points.
void BuildFloor(SceneObject& root, const LevelPiece& piece) {
    SceneObject& floor = root.CreateChild("Floor");
    floor.SetTag("LevelFloor");
    auto& collider = floor.AddComponent<FloorLineCollider2D>();
    collider.lines = piece.lines;
    collider.width = piece.lineWidth;
    // Tells the collider which height is the top edge, where the line must end flat instead of
    // round.
    collider.top = piece.Top();
    for (const auto& line : piece.lines) {
        auto& shadow = ShapeRenderer::AddTo(floor, ShapeKind::Line, kLineShadow, kOrderFloor);
        shadow.points = line;
        shadow.width = piece.lineWidth;
        // Lowered a little and drawn first, so that a soft edge shows below the stroke.
        shadow.offset = {0, -0.1f};
        shadow.feather = kShadowSoftness;
        auto& stroke = ShapeRenderer::AddTo(floor, ShapeKind::Line, kLine, kOrderFloor + 1);
        stroke.points = line;
        stroke.width = piece.lineWidth;
    }
}

// The tag chooses the collider and the look. Whatever is neither a moving floor nor a gap is built
// as an obstacle.
void BuildElement(SceneObject& root, const PieceElement& e) {
    SceneObject& o = root.CreateChild(e.name);
    o.SetTag(e.tag);
    o.SetLocalPosition({e.position.x, e.position.y, 0});
    o.SetLocalEulerAngles({0, 0, e.rotation});
    if (e.tag == "LevelFloorMove") {
        // Only the size of the shape is used, which is enough because the loader accepts nothing
        // but boxes for a moving floor.
        o.AddComponent<BoxCollider2D>().size = e.shape.size;
        auto& shadow = ShapeRenderer::AddTo(o, ShapeKind::Box, kLineShadow, kOrderMovingFloor);
        shadow.size = e.shape.size;
        shadow.cornerRadius = 0.3f;
        shadow.offset = {0, -0.1f};
        shadow.feather = kShadowSoftness;
        auto& body = ShapeRenderer::AddTo(o, ShapeKind::Box, kLine, kOrderMovingFloor + 1);
        body.size = e.shape.size;
        body.cornerRadius = 0.3f;
        // A thin stripe down the middle shows that this floor moves.
        auto& stripe = ShapeRenderer::AddTo(o, ShapeKind::Box, kStripe, kOrderMovingFloor + 2);
        // Leaves 0.3 free at each end: a floor 3 high gets a stripe of 2.4. For one 0.5 high the
        // difference would be -0.1, so the stripe stays at 0.1.
        stripe.size = {0.12f, std::max(0.1f, e.shape.size.y - 0.6f)};
        stripe.cornerRadius = 0.06f;
    } else if (e.tag == "LevelEmpty") {
        AddShapeParts(o, e.shape, kGap, kGapRim, kOrderGap, 0.06f);
    } else {
        AddShapeParts(o, e.shape, kObstacle, kObstacleRim, kOrderObstacle, 0.05f);
    }
    // The cast to the base copies the settings alone; the component's own state, such as its phase
    // and home position, is left as it is.
    if (e.motion) static_cast<LevelObjectSettings&>(o.AddComponent<LevelObject>()) = *e.motion;
}

// Coins are numbered from 1, so the name differs for each coin of the piece.
void BuildCoin(SceneObject& root, const PieceCoin& c, size_t index) {
    SceneObject& o = root.CreateChild("Coin_" + std::to_string(index + 1));
    o.SetTag("LevelCoin");
    o.SetLocalPosition({c.position.x, c.position.y, 0});
    o.SetActive(c.active);
    o.AddComponent<LevelCoin>();
    // The same radius as the drawn disc, so the ball takes a coin where it seems to touch it.
    o.AddComponent<CircleCollider2D>().radius = kCoinRadius;
    ShapeRenderer::AddTo(o, ShapeKind::Circle, kCoin, kOrderCoin).radius = kCoinRadius;
    auto& ring = ShapeRenderer::AddTo(o, ShapeKind::Ring, kCoinRing, kOrderCoin + 1);
    // About 0.2, which puts the ring well inside the coin's edge.
    ring.radius = kCoinRadius * 0.72f;
    ring.width = 0.05f;
    auto& shine = ShapeRenderer::AddTo(o, ShapeKind::Circle, kCoinShine, kOrderCoin + 2);
    shine.radius = 0.06f;
    shine.offset = {-0.1f, 0.1f};
}

}  // namespace

// Reads through piece at once, so it must not be null. The info component shares ownership of the
// data, which therefore lives at least as long as the template does.
SceneObject& LevelPieceBuilder::BuildTemplate(Scene& scene, const LevelPieceRef& piece) {
    SceneObject& root = scene.CreateTemplate("Level_" + piece->name);
    root.AddComponent<LevelItem>();
    root.AddComponent<LevelPieceInfo>().piece = piece;
    BuildFloor(root, *piece);
    for (const PieceElement& e : piece->elements) BuildElement(root, e);
    for (size_t i = 0; i < piece->coins.size(); ++i) BuildCoin(root, piece->coins[i], i);
    return root;
}

}  // namespace zentrak
