/*
 * Feeds a recording into a live world through two forward-only cursors, one for touches and one
 * for decisions. Nothing happens until OnFreshLevel sets the step to 0; from then on the input
 * phase, the tween phase and AfterStep each take the entries due at their place. AfterStep closes
 * the step: it hashes, updates the outcome, and either ends the re-play or advances the step
 * number. A result raised mid-step only marks the ending, so that step is still finished and
 * hashed.
 */
#include "replay/ReplayDriver.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/PointerInput.h"
#include "playfield/LevelGenerator.h"
#include "replay/FieldInput.h"
#include "replay/ReplayFile.h"
#include "replay/StateHash.h"

namespace zentrak {

ReplayDriver::ReplayDriver(GameController& hub, GameDataSlot& data, const Replay& replay, PointerInput& input,
                           const PlayfieldScene& playfield)
    : events_(hub), data_(data), replay_(replay), pointer_(input), playfield_(playfield) {
    hub_.Add<&ReplayDriver::OnFreshLevel>(events_.OnFreshLevel, this);
    hub_.Add<&ReplayDriver::OnGameResult>(events_.OnGameResult, this);
}

void ReplayDriver::OnFreshLevel() {
    if (started_) {  // a recording never holds a second fresh level: this run went elsewhere
        done_ = true;
        return;
    }
    started_ = true;
    step_ = 0;
}

void ReplayDriver::Raise(ReplayDecision::Kind kind) {
    switch (kind) {
        case ReplayDecision::Ready:
            events_.GameReady();
            break;
        case ReplayDecision::Continue:
            events_.GameContinue();
            break;
        case ReplayDecision::Result:
            if (!ending_) events_.GameResult();  // unless the run's own rules ended it already
            break;
        case ReplayDecision::Exit:
            events_.GameExit();
            break;
        case ReplayDecision::Resume:
            events_.GameResume();
            break;
        case ReplayDecision::Bonus:
            events_.GameBonus();
            break;
        case ReplayDecision::KindCount:
            break;
    }
}

void ReplayDriver::Run(ReplayDecision::Place place) {
    if (!started_ || done_) return;
    if (place == ReplayDecision::BeforeInput) {
        const auto& touches = replay_.touches;
        // With touches at steps 3, 3 and 5 and step_ at 3, the first two are pushed and the cursor
        // waits at the third.
        for (; nextTouch_ < touches.size() && touches[nextTouch_].step <= step_; ++nextTouch_) {
            const ReplayTouch& t = touches[nextTouch_];
            if (t.step < step_) continue;
            pointer_.Push(t.finger, static_cast<PointerPhase>(t.phase),
                          Vec2(FieldInput::ToCanvas(t.x), FieldInput::ToCanvas(t.y)));
        }
    }
    const auto& decisions = replay_.decisions;
    while (nextDecision_ < decisions.size() && !done_) {
        const ReplayDecision& d = decisions[nextDecision_];
        // Relies on Place being declared in the order the phases run.
        if (d.step < step_ || (d.step == step_ && d.place < place)) {  // out of order: never taken
            ++nextDecision_;
            continue;
        }
        if (d.step != step_ || d.place != place) break;
        ++nextDecision_;
        Raise(d.kind);
    }
}

void ReplayDriver::AfterStep() {
    if (!started_ || done_) return;
    Run(ReplayDecision::AfterStep);
    // Step 0 is left out although 0 % 60 is 0, so the first checkpoint falls on step 60.
    if (step_ > 0 && step_ % ReplayFile::CHECKPOINT_STEPS == 0) {
        const uint64_t checkpoint = StateHash::Of(playfield_);
        chain_ = StateHash::Chain(chain_, checkpoint);
        // Only the low 32 bits were recorded, while the chain takes all 64; the first mismatch is
        // kept and later ones are ignored.
        if (checkpoints_ < replay_.checkpoints.size() &&
            replay_.checkpoints[checkpoints_] != static_cast<uint32_t>(checkpoint) && firstDifferent_ == 0)
            firstDifferent_ = step_;
        ++checkpoints_;
    }
    const GameData& data = data_.Get();
    outcome_ = {data.GetCurScore(), data.GetCurCoin(), step_, chain_};
    if (ending_) {
        // Chained even if this step was a checkpoint, so ending at step 120 adds that state twice.
        outcome_.hash = chain_ = StateHash::Chain(chain_, StateHash::Of(playfield_));
        done_ = true;
        return;
    }
    // Past the recorded result (or an hour) without one: this re-play differs, and stops here.
    if (step_ >= replay_.outcome.steps || step_ >= ReplayFile::MAX_STEPS) {
        done_ = true;
        if (firstDifferent_ == 0) firstDifferent_ = step_;
        return;
    }
    ++step_;
}

}  // namespace zentrak
