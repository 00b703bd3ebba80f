#pragma once
// RunCues: what a phone does for a run beside the game itself: the screen is kept on from the
// start of a run (or a continue) until the home screen, and the loss gives a short buzz, only
// while sound effects are on. The front-end gives the two actions (the browser's Screen Wake Lock
// and vibration); it hears the hub while it lives.

#include <functional>

#include "core/GameController.h"
#include "core/GameData.h"

namespace zentrak {

class RunCues {
public:
    static constexpr int kLossBuzzMs = 60;

    // Hears hub until destroyed and reads the sound setting from data: both must outlive it.
    RunCues(GameController& hub, const GameData& data, std::function<void(bool)> keepScreenOn,
            std::function<void(int)> buzz);
    ~RunCues();
    RunCues(const RunCues&) = delete;
    RunCues& operator=(const RunCues&) = delete;

    void OnGameStart();
    void OnGameContinue();
    void OnGameOver();
    void OnGameHome();

private:
    void KeepScreenOn(bool on);

    GameController& hub_;
    const GameData& data_;
    std::function<void(bool)> keepScreenOn_;
    std::function<void(int)> buzz_;
    bool screenOn_ = false;
};

}  // namespace zentrak
