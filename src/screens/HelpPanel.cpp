/*
 * Opens on the help event, fills in its texts and slides into view. Closing starts the slide out
 * first and then raises the home event, which brings the home screen back while this page is
 * leaving. The page listens to that same event, to hide itself when home is reached in another
 * way.
 */
#include "screens/HelpPanel.h"

#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/TextKeys.h"

namespace zentrak {
namespace {
// Start and exit lie on opposite sides, so the page keeps moving in one direction.
constexpr Vec2 IN{-900, 0}, REST{0, 0}, OUT{900, 0};
}

void HelpPanel::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    Subscribe<&HelpPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&HelpPanel::OnGameHelp>(GameController::OnGameHelp);
}

void HelpPanel::OnDestroy() {
    if (closeButton) closeButton->onClick.RemoveAllListeners();
}

RectTransform* HelpPanel::Rect() const {
    return Object().GetComponent<RectTransform>();
}

void HelpPanel::OnGameHelp() {
    Activate();
    UpdateText();
    OnTransInStart();
}

void HelpPanel::UpdateText() {
    SetText(help1Text, Text(TextKeys::HELP1));
    SetText(help2Text, Text(TextKeys::HELP2));
}

Panel::Transit HelpPanel::Transition() const {
    return {Rect(), IN, REST, OUT};
}

void HelpPanel::EnableButtons(bool enabled) {
    SetEnabled(closeButton, enabled);
}

// No transition flag on the way in: the page can be closed while it still slides.
void HelpPanel::OnTransInStart() {
    EnableButtons(true);
    Slide(Rect(), IN, REST, kSlideDuration);
}

void HelpPanel::Close() {
    OnTransOutStart();
    GameController::GameHome();
}

void HelpPanel::OnGameHome() {
    // A home event during a flagged transition is ignored, so it does not cut a slide short.
    if (IsShown() && !isTransition) Deactivate();
}

}  // namespace zentrak
