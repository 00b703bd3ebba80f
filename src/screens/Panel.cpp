/*
 * Turns the Transit a screen returns into one tween, whose completion calls the end method that
 * drops isTransition again. Cancelling that tween therefore leaves the flag up until another move
 * finishes, which matters to callers of Slide and Place on the same rectangle. The other methods
 * reach the input, labels and controls through pointers that may be null and then do nothing.
 */
#include "screens/Panel.h"

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "text/Localization.h"

namespace zentrak {

namespace {

// Grows rect from nothing to full size, as Slide moves it.
void Pop(RectTransform* rect, float duration, Ease ease, std::function<void()> done) {
    // Without a rectangle the completion runs inside this call, so a screen that names none still
    // gets its flag dropped and its controls freed.
    if (!rect) {
        if (done) done();
        return;
    }
    TweenService& tweens = rect->Get<TweenService>();
    SceneObject& target = rect->Object();
    tweens.Cancel(target);
    target.SetLocalScale({0, 0, 0});
    TweenHandle h = tweens.ScaleLocal(target, {1, 1, 1}, duration).SetEase(ease);
    if (done) h.OnComplete(std::move(done));
}

}  // namespace

void Panel::OnTransInStart() {
    isTransition = true;
    EnableButtons(false);
    const Transit t = Transition();
    auto done = [this] { OnTransInEnd(); };
    if (t.pop) {
        Pop(t.rect, t.duration, t.ease, done);
    } else {
        Slide(t.rect, t.in, t.rest, t.duration, done, t.ease);
    }
}

void Panel::OnTransOutStart() {
    isTransition = true;
    EnableButtons(false);
    // The pop flag is not read on the way out: a popup that came here would slide from rest to
    // out.
    const Transit t = Transition();
    Slide(
        t.rect, t.rest, t.out, t.duration, [this] { OnTransOutEnd(); }, t.ease);
}

void Panel::OnTransInEnd() {
    isTransition = false;
    EnableButtons(true);
}

void Panel::OnTransOutEnd() {
    // The controls stay locked while the screen is hidden; the next OnTransInEnd frees them.
    isTransition = false;
    Deactivate();
}

void Panel::Slide(RectTransform* rect, Vec2 from, Vec2 to, float duration, std::function<void()> done,
                  Ease ease) {
    if (!rect) {
        if (done) done();
        return;
    }
    TweenService& tweens = rect->Get<TweenService>();
    tweens.Cancel(rect->Object());
    rect->SetAnchoredPosition(from);
    // The target has only x and y, so the present depth is added back; without it the move would
    // pull the rectangle to z 0.
    const Vec3 z{0, 0, rect->Object().LocalPosition().z};
    TweenHandle h = tweens.MoveLocal(rect->Object(), Vec3(to, 0) + z, duration).SetEase(ease);
    if (done) h.OnComplete(std::move(done));
}

void Panel::Place(RectTransform* rect, Vec2 position) {
    if (!rect) return;
    rect->Get<TweenService>().Cancel(rect->Object());
    rect->SetAnchoredPosition(position);
}

bool Panel::BackKeyDown() const {
    const PointerInput* input = Find<PointerInput>();
    return input && input->BackPressed();
}

void Panel::TakeBackKey() {
    if (PointerInput* input = Find<PointerInput>()) input->ClearBack();
}

void Panel::Activate() {
    if (!Object().ActiveSelf()) Object().SetActive(true);
}

void Panel::Deactivate() {
    if (Object().ActiveSelf()) Object().SetActive(false);
}

bool Panel::IsShown() const {
    return Object().ActiveSelf();
}

void Panel::SetEnabled(Selectable* control, bool enabled) {
    if (control) control->SetEnabled(enabled);
}

void Panel::SetText(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string Panel::Text(const char* key) const {
    return Texts().GetText(key);
}

}  // namespace zentrak
