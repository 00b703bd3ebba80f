/*
 * Polls each frame whether a kept run can be watched, and shows or hides one button of a row to
 * match. Attach fills in the fields and hides the button. From then on OnEnable and Update pass
 * Watchable's answer to Show, which does nothing unless that answer changed, and otherwise
 * recentres the row. A click goes through Watch to the replay service.
 */
#include "screens/WatchRunButton.h"

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/ReplayWatching.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {
namespace {

bool CanWatch(WatchRunButton::Run run, const IReplayWatching* watching) {
    if (!watching) return false;
    return run == WatchRunButton::Run::Last ? watching->HasLastRun() : watching->HasBestRun();
}

}  // namespace

WatchRunButton& WatchRunButton::Attach(SceneObject& rowObject, Run run, Button& button,
                                       std::vector<RectTransform*> row, float step, float showAfter) {
    WatchRunButton& self = rowObject.AddComponent<WatchRunButton>();
    self.run = run;
    self.button = &button;
    self.row = std::move(row);
    self.step = step;
    self.showAfter = showAfter;
    // shown_ starts true, so this call gets past the early return in Show: it hides the button and
    // centres the others.
    self.Show(false);
    return self;
}

void WatchRunButton::Awake() {
    if (button) button->onClick.AddListener([this] { Watch(); });
}

void WatchRunButton::OnDestroy() {
    if (button) button->onClick.RemoveAllListeners();
}

void WatchRunButton::OnEnable() {
    // Taken again each time the row is enabled, so showAfter counts from its latest appearance.
    rowShownAt_ = GetScene().Time().time;
    Show(Watchable());
}

void WatchRunButton::Update() {
    Show(Watchable());
}

bool WatchRunButton::Watchable() const {
    return GetScene().Time().time - rowShownAt_ >= showAfter && CanWatch(run, Find<IReplayWatching>());
}

void WatchRunButton::Watch() {
    IReplayWatching* watching = Find<IReplayWatching>();
    if (!watching) return;
    if (run == Run::Last) {
        watching->WatchLastRun();
    } else {
        watching->WatchBestRun();
    }
}

void WatchRunButton::Show(bool shown) {
    if (!button || shown == shown_) return;
    shown_ = shown;
    button->Object().SetActive(shown);
    int count = 0;
    for (const RectTransform* r : row) count += r->Object().ActiveSelf() ? 1 : 0;
    // The slots centre on 0: with a step of 100, two visible buttons land at -50 and 50, three at
    // -100, 0 and 100.
    int i = 0;
    for (RectTransform* r : row) {
        if (!r->Object().ActiveSelf()) continue;
        const float x = (static_cast<float>(i++) - 0.5f * static_cast<float>(count - 1)) * step;
        r->SetAnchoredPosition({x, r->AnchoredPosition().y});
    }
}

}  // namespace zentrak
