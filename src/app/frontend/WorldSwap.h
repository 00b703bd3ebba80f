#pragma once
// WorldSwap: the one world a front end shows, and the swap between the game and a replay shown
// to the player. When a screen asks to watch a run (WatchRequests), the front end finishes the
// frame, the game's world is torn down (its store is saved on the way out) and a watching world
// is built on the replay, with no data folder, so nothing of the replay is stored. Back, or the
// end of the replay, tears it down and builds the game's world again: it loads from the store and
// shows home. One world exists at a time; the window, the web page and the headless runner all
// show their world through this.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/frontend/WatchRequests.h"
#include "app/world/GameWorld.h"
#include "platform/base/OutwardServices.h"

namespace zentrak {

class WorldSwap {
public:
    // Frames the end of a replay stays on screen before the game comes back.
    static constexpr int END_HOLD_FRAMES = 90;

    // What the front end adds to each world it shows.
    struct FrontEnd {
        std::function<void(GameWorld&)> beforeBuild;  // its platform services over the world's
        std::function<void(GameWorld&)> afterBuild;   // what it does before the first frame
    };

    // game: the game's world. With game.watch set, that replay is all the session shows: leaving
    // it ends the session (zentrak --replay FILE).
    WorldSwap(GameWorldOptions game, FrontEnd frontEnd);
    ~WorldSwap();
    WorldSwap(const WorldSwap&) = delete;
    WorldSwap& operator=(const WorldSwap&) = delete;

    // Called before a swap tears the shown world down: what the front end hooked to that world's
    // hub lets go first.
    std::function<void()> beforeDrop;

    // Makes the first world; it may run on another thread, before the session touches the swap.
    std::unique_ptr<GameWorld> MakeFirst();
    void Start(std::unique_ptr<GameWorld> world);

    GameWorld& World() { return *world_; }
    // Counts the worlds made: it changes with each swap (a new world may reuse the old one's address).
    int WorldsMade() const { return worldsMade_; }
    // The replay's speed, skip and leave while one is shown; nullptr in the game.
    WatchControls* Controls();

    // Runs a frame's steps: `steps` at 1x, times the speed of a replay shown, or every step left
    // of it after a skip. beforeTick runs before each step.
    void Step(int steps, const std::function<void(GameWorld&)>& beforeTick = {});
    // At the end of a frame: swaps worlds when asked to. False: the session is over.
    bool EndFrame();

private:
    std::unique_ptr<GameWorld> Make(const GameWorldOptions& options, bool back);
    void SwapTo(const Replay* watch);
    // The game back from a replay is the same launch: its start-up neither counts a launch, nor
    // moves the reminder on, nor reports a game start again.
    void SameLaunch(GameWorld& world) const;

    GameWorldOptions game_;
    FrontEnd frontEnd_;
    const bool watchOnly_;
    WatchRequests requests_;
    std::optional<Replay> watched_;  // the replay the watching world shows: outlives it
    std::unique_ptr<GameWorld> world_;
    // What the game's launch had set when it was left for a replay.
    int32_t launches_ = 0;
    std::vector<PendingNotification> reminders_;
    int endFrames_ = 0;
    int worldsMade_ = 0;
};

}  // namespace zentrak
