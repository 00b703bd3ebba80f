#pragma once
// LevelPieceBuilder: turns a LevelPiece into a scene template: the root carries LevelItem and
// LevelPieceInfo; the floor line is the child "Floor" tagged "LevelFloor"; every gap, obstacle and
// moving floor is a tagged child with its collider, its look and, when it moves, a LevelObject;
// coins are children "Coin_<n>" tagged "LevelCoin".

#include "playfield/LevelPiece.h"

namespace zentrak {

class Scene;
class SceneObject;

class LevelPieceBuilder {
public:
    static SceneObject& BuildTemplate(Scene& scene, const LevelPieceRef& piece);
};

}  // namespace zentrak
