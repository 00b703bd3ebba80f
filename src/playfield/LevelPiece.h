#pragma once
// LevelPiece: one level piece as read from its file under assets/levels/, before it becomes a
// template in the scene. Coordinates are piece-local world units; the origin is the bottom edge
// at the line's x, +y up. The floor line runs from (0, 0) to (0, top).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "playfield/LevelObjectSettings.h"

namespace zentrak {

enum class PieceShapeKind { Box, Circle, Cross };

struct PieceShape {
    PieceShapeKind kind = PieceShapeKind::Box;
    Vec2 size{1, 1};      // box: width, height; cross: arm length, arm thickness
    float radius = 0.5f;  // circle
};

// A tagged child of the piece other than the floor line: a gap, an obstacle or a moving floor.
struct PieceElement {
    std::string tag;   // "LevelEmpty", "LevelObstacle" or "LevelFloorMove"
    std::string name;  // unique within the piece
    Vec2 position{0, 0};
    float rotation = 0;  // degrees
    PieceShape shape;
    std::optional<LevelObjectSettings> motion;
};

struct PieceCoin {
    Vec2 position{0, 0};
    bool active = true;  // an inactive coin in the template is never shown
};

struct LevelPiece {
    static constexpr float LINE_WIDTH = 1.2f;

    std::string name;
    std::string file;  // where it was read from, for messages
    bool isStart = false;
    float lineWidth = LINE_WIDTH;
    // The floor line: polylines of centre points; the space between two polylines is a break.
    std::vector<std::vector<Vec2>> lines;
    std::vector<PieceElement> elements;
    std::vector<PieceCoin> coins;

    // Highest y of the floor line: the piece's top edge.
    float Top() const;
};

using LevelPieceRef = std::shared_ptr<const LevelPiece>;

}  // namespace zentrak
