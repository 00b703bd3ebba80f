/*
 * Shows a full page of help over the screen and slides the whole page, not a card on it. GameHelp
 * fills in the texts and starts the slide in; the close button starts the slide out and sends
 * GameHome. As the panel listens to GameHome itself, isTransition decides whether that event hides
 * it at once or leaves the slide to finish.
 */
#include "screens/HelpPanel.h"

#include <tuple>

#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {
constexpr Vec2 IN{-900, 0}, REST{0, 0}, OUT{900, 0};
}

void HelpPanel::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    Subscribe<&HelpPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&HelpPanel::OnGameHelp>(Hub().OnGameHelp);
}

void HelpPanel::OnDestroy() {
    // The listener captures this and must go before the panel does.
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
    // The slide has to start before GameHome is sent: that event comes back to OnGameHome, which
    // would hide the page at once if no transition were under way.
    OnTransOutStart();
    Hub().GameHome();
}

void HelpPanel::OnGameHome() {
    if (IsShown() && !isTransition) Deactivate();
}

void HelpPanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "HelpPanel");
    F::Blocker(root, "page", UiColors::CARD);
    HelpPanel& panel = root.AddComponent<HelpPanel>();
    F::Text(root, "titleText", TOP, {624, 100}, {0, -120}, 64, FontRole::Display)
        .SetText(panel.Text(TextKeys::HELP));
    // Each entry holds the address of a label field, so the loop can fill the field in. The labels
    // are 260 high and centred at 300 and 0, which leaves 40 between them.
    for (auto [field, name, y] :
         {std::tuple{&panel.help1Text, "help1Text", 300.0f}, {&panel.help2Text, "help2Text", 0.0f}}) {
        Label& label = F::Text(root, name, CENTER, {624, 260}, {0, y}, 38, FontRole::Body, UiColors::INK);
        label.wrap = true;
        *field = &label;
    }
    panel.closeButton = &F::Pill(root, "closeButton", BOTTOM, {440, 112}, {0, 160}, UiColors::ACCENT, 48);
    F::Caption(*panel.closeButton)->SetText(panel.Text(TextKeys::OK));
}

}  // namespace zentrak
