#pragma once
// GameFlowFixture: the assembled game (hub, play field, screens, shops) driven as a player drives
// it: taps on the widgets, the back key, a finger on the ball, the clock, the video outcomes and,
// for long runs, the autopilot. Every hub event raised is written to a journal.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/world/GameWorld.h"
#include "support/GameTest.h"

namespace zentrak {
class Selectable;
}

namespace zentrak::test {

struct FlowOptions {
    int coins = 0;  // coin total stored before the game starts
    RewardedVideoMode ads = RewardedVideoMode::Ready;
    // Stored launches before this one (the rate prompt shows from the third launch).
    int playTime = 0;
    std::map<std::string, int> stored = {};  // further stored values, by key
    std::string language = "English";        // the system language reported
    std::string dataDir = {};                // set: the store is a file in this folder, not memory
    // Set: the game uses the store this returns for the world's own (a test double around it).
    std::function<IPreferenceStore&(IPreferenceStore&)> wrapStore = {};
};

class GameFlowFixture : public GameTest {
protected:
    GameFlowFixture() = default;
    ~GameFlowFixture() override;

    // Builds the game; the hub's start-up runs at the first frame.
    void Start(const FlowOptions& options = {});
    GameWorld& World() { return *world_; }
    // The world's hub and player data, not the fixture's own.
    GameController& Hub() { return world_->Hub(); }
    GameData& Data() { return world_->Data(); }
    Services& Registry() { return world_->GetScene().Registry(); }

    void Frame();
    void Seconds(float seconds);
    // Runs frames until the event is raised once more (true) or the seconds ran out (false).
    bool RunUntil(const std::string& event, float seconds);
    // A tap on the centre of a shown control, through the input as a finger would.
    void Tap(const std::string& control);
    void TapControl(Selectable& control);
    // The controls a tap would act on now, without the exit dialog's yes (it quits).
    std::vector<Selectable*> TappableControls();
    // Two fingers tap two controls in the same frame.
    void TapBoth(const std::string& first, const std::string& second);
    // Whether a tap on the control would act now (shown, enabled and interactable).
    bool Clickable(const std::string& control);
    // Clickable, and a finger on its centre reaches it (nothing covers it, nothing clips it away).
    bool Tappable(const std::string& control);
    void Back();
    // Jumps the game clock (the frames do not run).
    void AdvanceClock(int seconds);

    std::string Label(const std::string& name);
    bool Shown(const std::string& object);

    // The ball: where it is on the canvas, a finger put on it, moved, lifted.
    Vec2 BallOnCanvas();
    void TouchBall();
    void MoveFinger(Vec2 by);
    void LiftFinger();
    // Drags the held ball off the line and waits for the loss; the finger is lifted after it.
    void LoseBall();
    // The autopilot plays a run from Ready (or goes on after a continue) for about the held
    // seconds, then steers off the line; it stops at the loss.
    void AutopilotRun(float heldSeconds);

    // Hub events since the last ClearJournal, as "OnEvent" or "OnEvent:payload", without the
    // per-frame touch reports and the pieces passed.
    std::vector<std::string> Journal() const;
    // Only the named events, in order.
    std::vector<std::string> Journal(const std::vector<std::string>& only) const;
    void ClearJournal();
    int Count(const std::string& event) const;
    bool Saw(const std::string& event) const { return Count(event) > 0; }
    // Log lines written since the game was built.
    bool Logged(const std::string& line) const;

    // From start-up to the first Ready (home slide ended, placeholder offer made).
    void ReachReady(const FlowOptions& options = {});
    // From Ready: the placeholder offer runs out, a trip to the shop brings the game home and
    // the first real offer (free coins) opens the bonus screen.
    void ReachFirstOffer();
    // From Ready to the result screen fully in with the count-ups done, by a short run.
    void ReachResult();

    static constexpr int kFinger = 2;

private:
    std::unique_ptr<GameWorld> world_;
    bool holding_ = false;
    Vec2 finger_{0, 0};
};

}  // namespace zentrak::test
