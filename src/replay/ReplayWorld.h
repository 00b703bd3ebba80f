#pragma once
// ReplayWorld: re-plays a Replay headless, without a window, sound or screens: the hub, the play
// field (pieces, ball, camera), the score keeper, and a ReplayDriver giving the recorded input and
// decisions. It is the verifier (zentrak-replay, the online board's worker) and the tests' judge.
// Nothing is stored: the player data lives in memory, filled from the replay's start.
//
// Everything it uses is its own (PlayfieldServices: hub, player data, texts, services), so
// re-plays may run side by side.

#include <cstdint>
#include <memory>

#include "app/world/PlayfieldScene.h"
#include "replay/PlayfieldServices.h"
#include "replay/ReplayDriver.h"

namespace zentrak {

struct ReplayVerdict {
    ReplayOutcome outcome;           // what the re-play gave
    int32_t firstDifferentStep = 0;  // first checkpoint that differed; 0: none
    bool same = false;               // the outcome and every checkpoint are the recorded ones
};

class ReplayWorld {
public:
    ReplayWorld(LevelPieceSet pieces, const Replay& replay);
    ~ReplayWorld();
    ReplayWorld(const ReplayWorld&) = delete;
    ReplayWorld& operator=(const ReplayWorld&) = delete;

    // One step of 1/60 s; false once the run is over.
    bool Step();
    // Steps to the end (at most the recorded steps and one more) and judges the re-play.
    ReplayVerdict Run();

    PlayfieldScene& Playfield() { return playfield_; }
    Scene& GetScene() { return field_.GetScene(); }
    GameData& Data() { return field_.data.Get(); }

private:
    const Replay& replay_;
    PlayfieldServices field_;
    PlayfieldScene playfield_;
    std::unique_ptr<ReplayDriver> driver_;
};

}  // namespace zentrak
