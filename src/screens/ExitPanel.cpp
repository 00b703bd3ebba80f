/*
 * Asks for confirmation when the exit event arrives. No does not hide the panel itself: it raises
 * the resume event, whose handler here hides it and which the home screen uses to unlock its
 * controls. Yes asks the app service to quit and does nothing when there is none.
 */
#include "screens/ExitPanel.h"

#include "core/GameController.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "screens/TextKeys.h"

namespace zentrak {

void ExitPanel::Awake() {
    if (yesButton) yesButton->onClick.AddListener([this] { Yes(); });
    if (noButton) noButton->onClick.AddListener([this] { No(); });
    Subscribe<&ExitPanel::OnGameExit>(GameController::OnGameExit);
    Subscribe<&ExitPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&ExitPanel::OnGameResume>(GameController::OnGameResume);
}

void ExitPanel::OnDestroy() {
    // The listeners capture this, so they are removed with the panel.
    for (Button* b : {yesButton, noButton})
        if (b) b->onClick.RemoveAllListeners();
}

void ExitPanel::UpdateText() {
    SetText(text, Text(TextKeys::QUIT));
}

// Nothing to save: the player data is stored as it changes.
void ExitPanel::Yes() {
    if (auto* app = Services::Find<IAppControl>()) app->Quit();
}

void ExitPanel::No() {
    GameController::GameResume();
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

}  // namespace zentrak
