/*
 * Gathers a run into one reused Replay. OnFreshLevel resets it, OnFieldStep and Decide append to
 * it, and OnGameResult only marks the end; the next AfterStep takes the final hash and hands the
 * replay to onReplay. The parts share step_, which stamps what is heard during a step, so
 * AfterStep must run once after each step and after that step's events.
 */
#include "replay/ReplayRecorder.h"

#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "playfield/LevelGenerator.h"
#include "replay/ContentHash.h"
#include "replay/FieldInput.h"
#include "replay/ReplayFile.h"
#include "replay/StateHash.h"

namespace zentrak {

ReplayRecorder::ReplayRecorder(Scene& scene, FieldInput& field, const PlayfieldScene& playfield)
    : scene_(scene),
      events_(scene.Registry().Get<GameController>()),
      data_(scene.Registry().Get<GameDataSlot>()),
      field_(field),
      playfield_(playfield) {
    hub_.Add<&ReplayRecorder::OnFreshLevel>(events_.OnFreshLevel, this);
    hub_.Add<&ReplayRecorder::OnGameReady>(events_.OnGameReady, this);
    hub_.Add<&ReplayRecorder::OnGameContinue>(events_.OnGameContinue, this);
    hub_.Add<&ReplayRecorder::OnGameResult>(events_.OnGameResult, this);
    hub_.Add<&ReplayRecorder::OnGameExit>(events_.OnGameExit, this);
    hub_.Add<&ReplayRecorder::OnGameResume>(events_.OnGameResume, this);
    hub_.Add<&ReplayRecorder::OnGameBonus>(events_.OnGameBonus, this);
    field_.onStep = [this](const std::vector<ReplayTouch>&) { OnFieldStep(); };
    constexpr size_t tenMinutes = 36'000;
    replay_.touches.reserve(tenMinutes * 2);
    replay_.checkpoints.reserve(tenMinutes / ReplayFile::CHECKPOINT_STEPS);
    replay_.decisions.reserve(64);
}

ReplayRecorder::~ReplayRecorder() {
    // The callback holds this; left in place, a later field step would call into a destroyed
    // recorder.
    field_.onStep = nullptr;
}

void ReplayRecorder::OnFreshLevel() {
    const GameData& data = data_.Get();
    // Computed for the first run only and reused after that, so the content must not change while
    // the recorder lives.
    if (!contentHashed_) {
        contentHash_ = ContentHash::Of(playfield_.Pieces().folderHash, data);
        contentHashed_ = true;
    }
    replay_.contentHash = contentHash_;
    replay_.start = {scene_.Registry().Get<Random>().RunSeed(),
                     data.GetLevel(),
                     data.GetShieldItem(),
                     data.GetWingItem(),
                     data.GetSpeedLevel(),
                     data.GetScoreLevel()};
    // Clearing keeps the reserved room, so later runs reuse it.
    replay_.touches.clear();
    replay_.decisions.clear();
    replay_.checkpoints.clear();
    replay_.outcome = {};
    chain_ = 0;
    step_ = 0;
    recording_ = true;
    ending_ = false;
}

void ReplayRecorder::Abandon(const char* why) {
    if (!recording_) return;
    recording_ = false;
    Log::Write(std::string("Replay: this run is not recorded: ") + why);
}

void ReplayRecorder::OnFieldStep() {
    if (!recording_ || ending_) return;
    // Taken by value: the step is stamped on the copy, and the field's own list stays as it is.
    for (ReplayTouch t : field_.LastStep()) {
        t.step = step_;
        replay_.touches.push_back(t);
    }
}

void ReplayRecorder::Decide(ReplayDecision::Kind kind) {
    if (!recording_ || ending_) return;
    ReplayDecision d;
    d.kind = kind;
    d.step = step_;
    // Between steps, step_ has already moved on, so such a decision counts as coming before the
    // input of the step about to run.
    switch (scene_.Stage()) {
        case FrameStage::Between:
        case FrameStage::Input:
            d.place = ReplayDecision::BeforeInput;
            break;
        case FrameStage::Tweens:
            d.place = ReplayDecision::InTweens;
            break;
        default:
            d.place = ReplayDecision::AfterStep;
            break;
    }
    // A continue lays a new level and puts the ball back at once: re-taken anywhere but where it
    // was taken, the step around it would run otherwise. The screens continue from a button or
    // a video's end; anything else is not a run a replay can give back.
    if (kind == ReplayDecision::Continue && d.place == ReplayDecision::AfterStep) {
        Abandon("a continue came from an unexpected part of the frame");
        return;
    }
    if (replay_.decisions.size() >= static_cast<size_t>(ReplayFile::MAX_DECISIONS)) {
        Abandon("too many decisions");
        return;
    }
    replay_.decisions.push_back(d);
}

void ReplayRecorder::OnGameResult() {
    if (!recording_ || ending_) return;
    // Must come before ending_ is set, since Decide ignores whatever follows the end. If Decide
    // abandons the run, recording_ is false and AfterStep passes over the mark.
    Decide(ReplayDecision::Result);
    ending_ = true;
}

void ReplayRecorder::AfterStep() {
    if (!recording_) return;
    // Step 0 has no checkpoint, but a last step does: a run ending at 120 has two, the number
    // ParseBody demands. The list keeps the low 32 bits, the chain takes all 64.
    if (step_ > 0 && step_ % ReplayFile::CHECKPOINT_STEPS == 0) {
        const uint64_t checkpoint = StateHash::Of(playfield_);
        chain_ = StateHash::Chain(chain_, checkpoint);
        replay_.checkpoints.push_back(static_cast<uint32_t>(checkpoint));
    }
    if (ending_) {
        const GameData& data = data_.Get();
        // Chained even when this step was just a checkpoint, so that state then counts twice; a
        // re-play must do the same to reach this hash.
        chain_ = StateHash::Chain(chain_, StateHash::Of(playfield_));
        replay_.outcome = {data.GetCurScore(), data.GetCurCoin(), step_, chain_};
        recording_ = false;
        if (onReplay) onReplay(replay_);
        return;
    }
    // Counted only after the end was handled, so a run ending exactly at MAX_STEPS is still kept.
    if (++step_ > ReplayFile::MAX_STEPS) Abandon("it is longer than a replay may be");
}

}  // namespace zentrak
