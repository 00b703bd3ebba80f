#pragma once
// LeaderboardScreen: the screen of the leaderboard service, shown while the service has it open:
// the board's best scores with their rank and date, or a line saying there are none yet, and a
// close button. With the online leaderboard (LeaderboardOnline) it shows the global top with each
// player's name and, below it, the player's own rank and name; while the server cannot be reached,
// the device's board with a line saying the game is offline.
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
class LeaderboardOnline;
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
    Label* ownText = nullptr;  // online: the player's rank and name; offline: that it is offline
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
    void DrawGlobal();
    void DrawLocal();
    uint64_t Revision() const;

    LeaderboardLocal* leaderboard_ = nullptr;
    LeaderboardOnline* online_ = nullptr;
    uint64_t drawnRevision_ = 0;
};

}  // namespace zentrak
