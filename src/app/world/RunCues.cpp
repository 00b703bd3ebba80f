#include "app/world/RunCues.h"

#include <utility>

#include "core/GameController.h"
#include "core/GameData.h"

namespace zentrak {

using GC = GameController;

RunCues::RunCues(std::function<void(bool)> keepScreenOn, std::function<void(int)> buzz)
    : keepScreenOn_(std::move(keepScreenOn)), buzz_(std::move(buzz)) {
    GC::OnGameStart.Subscribe<&RunCues::OnGameStart>(this);
    GC::OnGameContinue.Subscribe<&RunCues::OnGameContinue>(this);
    GC::OnGameOver.Subscribe<&RunCues::OnGameOver>(this);
    GC::OnGameHome.Subscribe<&RunCues::OnGameHome>(this);
}

RunCues::~RunCues() {
    GC::OnGameStart.Unsubscribe<&RunCues::OnGameStart>(this);
    GC::OnGameContinue.Unsubscribe<&RunCues::OnGameContinue>(this);
    GC::OnGameOver.Unsubscribe<&RunCues::OnGameOver>(this);
    GC::OnGameHome.Unsubscribe<&RunCues::OnGameHome>(this);
}

void RunCues::KeepScreenOn(bool on) {
    if (on == screenOn_) return;
    screenOn_ = on;
    keepScreenOn_(on);
}

void RunCues::OnGameStart() {
    KeepScreenOn(true);
}

void RunCues::OnGameContinue() {
    KeepScreenOn(true);
}

// The continue offer and the result follow a loss: the screen stays on until home.
void RunCues::OnGameOver() {
    if (GameData::Instance().GetSoundOn()) buzz_(kLossBuzzMs);
}

void RunCues::OnGameHome() {
    KeepScreenOn(false);
}

}  // namespace zentrak
