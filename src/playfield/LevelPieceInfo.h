#pragma once
// LevelPieceInfo: on the root of a piece, next to LevelItem: the piece's data and its element
// objects, so that tools (the piece checker, the autopilot) can read the geometry of a live copy.
// The game itself never reads it.

#include <vector>

#include "platform/base/Component.h"
#include "playfield/LevelPiece.h"

namespace zentrak {

class LevelObject;
class SceneObject;

class LevelPieceInfo : public ComponentOf<LevelPieceInfo> {
public:
    LevelPieceRef piece;
    // Parallel to piece->elements, resolved by name in Awake (a copy finds its own children).
    std::vector<SceneObject*> elements;
    std::vector<LevelObject*> motions;  // null for an element that does not move

    void Awake() override;
};

}  // namespace zentrak
