/*
 * Compares the ball's height with a laid piece and raises LevelItemUpdate with the piece's root
 * once the ball is far enough above it. The height measured in Awake serves both this test and the
 * stacking of pieces.
 */
#include "playfield/LevelItem.h"

#include "core/GameController.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "playfield/LevelCoin.h"

namespace zentrak {

void LevelItem::Awake() {
    player = GetScene().FindWithTag("Player");
    levelCoins.clear();
    Object().GetComponentsInChildren(levelCoins);
    totalHeight = MeasureHeight(Object());
}

float LevelItem::MeasureHeight(const SceneObject& root) {
    float height = 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const SceneObject& child = root.Child(i);
        if (!child.CompareTag("LevelFloor")) continue;
        const Collider2D* collider = child.GetComponent<Collider2D>();
        // Each floor child overwrites the height, so the last one decides, and a piece without one
        // measures 0.
        height = child.LocalPosition().y + (collider ? collider->WorldBounds().Size().y : 0);
    }
    return height;
}

void LevelItem::OnMessage(std::string_view name) {
    if (name == "Init") Init();
}

void LevelItem::Init() {
    isRemoved = false;
    for (LevelCoin* coin : levelCoins) coin->Init();
}

void LevelItem::Update() {
    if (!player) return;
    // With the piece at y = 5, a height of 12 and distToRemove 10, the report comes when the ball
    // reaches y = 27.
    distToPlayer = (player->Position().y - Object().Position().y) - totalHeight;
    if (distToPlayer >= distToRemove) {
        isRemoved = true;
        Hub().LevelItemUpdate(&Object());
    }
}

}  // namespace zentrak
