#pragma once
// LeaderboardScreen: the screen of the local leaderboard service (LeaderboardLocal), shown while
// the service has it open: the board's best scores with their rank and date, or a line saying
// there are none yet, and a close button.
//
// The component's own object stays active so it can follow the service; `screen` is what shows.
// Rows are made by the scene, one per entry the board can hold. While the service signs the
// player in, a small notice says so.

#include <cstdint>
#include <vector>

#include "platform/base/Component.h"

namespace zentrak {

class Button;
class Label;
class LeaderboardLocal;
class SceneObject;

class LeaderboardScreen : public ComponentOf<LeaderboardScreen> {
public:
    struct Row {
        SceneObject* row = nullptr;
        Label* rankText = nullptr;
        Label* scoreText = nullptr;
        Label* dateText = nullptr;
    };

    // Set by the scene.
    SceneObject* screen = nullptr;
    Label* titleText = nullptr;
    Label* rankHeader = nullptr;
    Label* scoreHeader = nullptr;
    Label* emptyText = nullptr;
    Label* closeText = nullptr;
    Button* closeButton = nullptr;
    std::vector<Row> rows;
    SceneObject* connectingNotice = nullptr;
    Label* connectingText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Redraw();

    LeaderboardLocal* leaderboard_ = nullptr;
    uint64_t drawnRevision_ = 0;
};

}  // namespace zentrak
