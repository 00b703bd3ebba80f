/*
 * Turns four hub events into two device actions: start and continue ask for the screen to stay on,
 * home lets it go, and a loss asks for a buzz. The screen requests all pass through KeepScreenOn,
 * which remembers the last one in screenOn_.
 */
#include "app/world/RunCues.h"

#include <utility>

#include "core/GameController.h"
#include "core/GameData.h"

namespace zentrak {

RunCues::RunCues(GameController& hub, const GameData& data, std::function<void(bool)> keepScreenOn,
                 std::function<void(int)> buzz)
    : hub_(hub), data_(data), keepScreenOn_(std::move(keepScreenOn)), buzz_(std::move(buzz)) {
    hub_.OnGameStart.Subscribe<&RunCues::OnGameStart>(this);
    hub_.OnGameContinue.Subscribe<&RunCues::OnGameContinue>(this);
    hub_.OnGameOver.Subscribe<&RunCues::OnGameOver>(this);
    hub_.OnGameHome.Subscribe<&RunCues::OnGameHome>(this);
}

RunCues::~RunCues() {
    // The hub holds a raw pointer to this object, so a handler left behind would be called on a
    // destroyed object at the next raise.
    hub_.OnGameStart.Unsubscribe<&RunCues::OnGameStart>(this);
    hub_.OnGameContinue.Unsubscribe<&RunCues::OnGameContinue>(this);
    hub_.OnGameOver.Unsubscribe<&RunCues::OnGameOver>(this);
    hub_.OnGameHome.Unsubscribe<&RunCues::OnGameHome>(this);
}

void RunCues::KeepScreenOn(bool on) {
    // Only a change reaches the front-end: a start then a continue calls it once, and a home
    // before the first run not at all.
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
    if (data_.GetSoundOn()) buzz_(kLossBuzzMs);
}

void RunCues::OnGameHome() {
    KeepScreenOn(false);
}

}  // namespace zentrak
