#pragma once
// LevelItem: the root of a level piece. Measures the piece's height from its floor, re-rolls its
// coins when the piece is laid ("Init"), and reports once when the ball has climbed past it.

#include <vector>

#include "platform/base/Component.h"

namespace zentrak {

class LevelCoin;
class SceneObject;

class LevelItem : public ComponentOf<LevelItem> {
public:
    float distToRemove = 10;  // world units above the piece's top edge
    SceneObject* player = nullptr;
    std::vector<LevelCoin*> levelCoins;
    bool isRemoved = false;
    float distToPlayer = 0;
    float totalHeight = 0;

    void Awake() override;
    void Update() override;
    void OnMessage(std::string_view name) override;

    void Init();
    float getHeight() const { return totalHeight; }

    // Height of a piece root: local y of its last "LevelFloor" child plus its collider's bounds height.
    static float MeasureHeight(const SceneObject& root);
};

}  // namespace zentrak
