#pragma once
// RewardedVideoSimulator: the local rewarded-video service of desktop and headless builds.
//
// It really shows a video stand-in: while a viewing runs, IsShowing() is true and a full-screen
// overlay (drawn by the scene) counts SecondsLeft() down with a close button. Closing early is
// Skipped, the end of the countdown is Finished. The mode decides what a request does:
//   Ready        videos are ready and play;
//   Unavailable  no video is ready; a request made anyway fails;
//   Fail         a video is reported ready but fails to show.
// Outcomes that are known at request time (failures) are delivered at the next Step, so a caller's
// Show always returns before its callback runs. Only one viewing runs at a time; a request made
// while one runs fails and leaves the running one alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Scene.h"
#include "platform/services/RewardedVideo.h"

namespace zentrak {

enum class RewardedVideoMode { Ready, Unavailable, Fail };

class RewardedVideoSimulator final : public IRewardedVideo, public FrameSystem {
public:
    // The one placement the game's ads are set up for.
    static constexpr std::string_view kPlacement = "rewardedVideo";
    // Length of a stand-in video, in game seconds.
    static constexpr float kVideoSeconds = 5.0f;

    // "ready", "unavailable" or "fail"; nothing for anything else.
    static std::optional<RewardedVideoMode> ParseMode(std::string_view text);
    static std::string_view ModeName(RewardedVideoMode mode);

    explicit RewardedVideoSimulator(RewardedVideoMode mode = RewardedVideoMode::Ready) : mode_(mode) {}

    RewardedVideoMode Mode() const { return mode_; }
    // Takes effect for the next IsReady and Show; a viewing that runs goes on.
    void SetMode(RewardedVideoMode mode) { mode_ = mode; }

    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, Done done) override;

    bool IsShowing() const { return showing_.has_value(); }
    float SecondsLeft() const { return secondsLeft_; }
    // Ends the running viewing now as watched to the end (Finish) or closed early (Skip, the
    // overlay's close button). False when no viewing runs.
    bool Finish() { return End(AdOutcome::Finished); }
    bool Skip() { return End(AdOutcome::Skipped); }

    // Delivers pending failures and counts the running video down (the frame's tween phase).
    void Step(float dt) override;

    // Requests made and outcomes delivered so far (diagnostics and the runner's trace).
    int Requests() const { return requests_; }
    int Delivered() const { return delivered_; }

private:
    bool End(AdOutcome outcome);
    void Deliver(Done& done, AdOutcome outcome);

    RewardedVideoMode mode_;
    std::optional<Done> showing_;
    float secondsLeft_ = 0;
    std::vector<Done> failing_;  // requests that end with Failed at the next Step
    std::vector<Done> delivering_;
    int requests_ = 0;
    int delivered_ = 0;
};

}  // namespace zentrak
