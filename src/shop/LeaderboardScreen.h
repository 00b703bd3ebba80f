#pragma once
// LeaderboardScreen: the screen of the leaderboard service, shown while the service has it open:
// the board's best scores with their rank and date, or a line saying there are none yet, and a
// close button. With the online leaderboard (LeaderboardOnline) it shows the global top with each
// player's name and, below it, the player's own rank and name with a rename button (the name is
// typed into a TextEntry; Enter or the button, now reading OK, sends it; a name the server refuses
// leaves a line saying why); while the server cannot be reached, the device's board with a line
// saying the game is offline.
//
// The component's own object stays active so it can follow the service; `screen` is what shows.
// Rows are made by the scene, one per entry the board can hold. While the service signs the
// player in, a small notice says so.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Component.h"

namespace zentrak {

class Button;
class Label;
class LeaderboardLocal;
class LeaderboardOnline;
class SceneObject;
class TextEntry;

class LeaderboardScreen : public ComponentOf<LeaderboardScreen> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    static constexpr size_t kMaxNameCharacters = 20;  // as the server takes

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
    Button* renameButton = nullptr;
    Label* renameText = nullptr;
    Label* renameProblemText = nullptr;  // why the server refused the last name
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
    // Shows the first `filled` rows, each filled by `fill`, and the line for an empty board.
    void DrawRows(size_t filled, const std::function<void(size_t, const Row&)>& fill);
    void DrawGlobal();
    void DrawLocal();
    uint64_t Revision() const;
    void RenamePressed();
    void SendName();

    LeaderboardLocal* leaderboard_ = nullptr;
    LeaderboardOnline* online_ = nullptr;
    TextEntry* entry_ = nullptr;
    uint64_t drawnRevision_ = 0;
};

}  // namespace zentrak
