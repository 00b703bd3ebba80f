#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Scene.h"
#include "platform/render/ShapeRenderer.h"
#include "playfield/LevelPieceBuilder.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

class LevelPieceBuilderTest : public test::GameTest {
protected:
    // Lowest and highest drawing order of the renderers under the piece's child tagged `tag`.
    static std::pair<int, int> OrdersOf(const SceneObject& root, const std::string& tag) {
        std::vector<ShapeRenderer*> shapes;
        for (size_t i = 0; i < root.ChildCount(); ++i)
            if (root.Child(i).Tag() == tag) root.Child(i).GetComponentsInChildren(shapes, true);
        EXPECT_FALSE(shapes.empty()) << tag;
        int low = 1 << 30, high = -(1 << 30);
        for (const ShapeRenderer* s : shapes) {
            low = std::min(low, s->sortingOrder);
            high = std::max(high, s->sortingOrder);
        }
        return {low, high};
    }
};

// A hole that eats into the line is drawn over it: the ball is lost there, so the player must see
// it. A moving floor, which carries the ball over holes, and obstacles stay above both.
TEST_F(LevelPieceBuilderTest, HolesShowOverTheLineAndUnderMovingFloors) {
    std::string error;
    const auto piece = LevelPieceLoader::Parse(
        "<piece name=\"p\" kind=\"line\"><floor><line points=\"0,0 0,3\"/><line points=\"0,8 0,11\"/></floor>"
        "<gap name=\"hole\" shape=\"circle\" x=\"0.4\" y=\"2\" radius=\"0.6\"/>"
        "<obstacle name=\"block\" shape=\"box\" x=\"-1\" y=\"9\" width=\"0.5\" height=\"0.5\"/>"
        "<floorMove name=\"slider\" x=\"0\" y=\"5.5\" width=\"1.2\" height=\"5.2\"><motion moving=\"true\" "
        "movingRange=\"0.8\"/></floorMove></piece>",
        "p.xml", error);
    ASSERT_NE(piece, nullptr) << error;
    const SceneObject& root = LevelPieceBuilder::BuildTemplate(*scene, piece);

    const auto floor = OrdersOf(root, "LevelFloor");
    const auto hole = OrdersOf(root, "LevelEmpty");
    const auto moving = OrdersOf(root, "LevelFloorMove");
    const auto obstacle = OrdersOf(root, "LevelObstacle");
    EXPECT_LT(floor.second, hole.first);
    EXPECT_LT(hole.second, moving.first);
    EXPECT_LT(moving.second, obstacle.first);
}

}  // namespace
}  // namespace zentrak
