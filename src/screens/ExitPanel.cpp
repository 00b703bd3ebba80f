/*
 * Asks whether to leave the game and passes the answer on. GameExit from the hub opens the dialog,
 * and GameHome or GameResume closes it. The no button does not hide the panel itself: it sends
 * GameResume, which closes this dialog and also unlocks the home screen's controls.
 */
#include "screens/ExitPanel.h"

#include "core/GameController.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/TextKeys.h"

namespace zentrak {

void ExitPanel::Awake() {
    if (yesButton) yesButton->onClick.AddListener([this] { Yes(); });
    if (noButton) noButton->onClick.AddListener([this] { No(); });
    Subscribe<&ExitPanel::OnGameExit>(Hub().OnGameExit);
    Subscribe<&ExitPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&ExitPanel::OnGameResume>(Hub().OnGameResume);
}

void ExitPanel::OnDestroy() {
    // The click listeners hold a bare this and must not outlive the panel.
    for (Button* b : {yesButton, noButton})
        if (b) b->onClick.RemoveAllListeners();
}

void ExitPanel::UpdateText() {
    SetText(text, Text(TextKeys::QUIT));
}

// Nothing to save: the player data is stored as it changes.
void ExitPanel::Yes() {
    // Where no app control is registered, the tap has no effect and the dialog stays open.
    if (auto* app = Find<IAppControl>()) app->Quit();
}

void ExitPanel::No() {
    Hub().GameResume();
}

void ExitPanel::OnGameExit() {
    Activate();
    UpdateText();
}

void ExitPanel::OnGameHome() {
    Deactivate();
}

void ExitPanel::OnGameResume() {
    Deactivate();
}

void ExitPanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "ExitPanel");
    F::Blocker(root, "blocker");
    ExitPanel& panel = root.AddComponent<ExitPanel>();
    SceneObject& card = F::Card(root, "card", CENTER, {600, 380}, {0, 0}).Object();
    panel.text = &F::Text(card, "text", TOP, {520, 160}, {0, -40}, 42, FontRole::Body);
    panel.text->wrap = true;
    // Two pills of 240 centred at -135 and 135 leave a gap of 30 between them and 45 to each side
    // of the 600 wide card.
    panel.yesButton = &F::Pill(card, "yesButton", BOTTOM, {240, 100}, {-135, 40}, UiColors::ACCENT, 40);
    panel.noButton = &F::Pill(card, "noButton", BOTTOM, {240, 100}, {135, 40}, UiColors::GOOD, 40);
    F::Caption(*panel.yesButton)->SetText(panel.Text(TextKeys::YES));
    F::Caption(*panel.noButton)->SetText(panel.Text(TextKeys::NO));
}

}  // namespace zentrak
