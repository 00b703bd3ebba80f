/*
 * Mirrors the state of the leaderboard service onto a screen by polling it every frame. Update
 * shows or hides the screen to match the service and calls Redraw only when the service's revision
 * differs from the one last drawn. The close button merely asks the service to close, and a later
 * poll hides the screen. Without the service both the screen and the connecting notice stay
 * hidden.
 */
#include "shop/LeaderboardScreen.h"

#include <string>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/LeaderboardLocal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/Localization.h"
#include "screens/TextKeys.h"

namespace zentrak {
namespace {

void Write(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void LeaderboardScreen::Awake() {
    leaderboard_ = Services::Find<LeaderboardLocal>();
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            if (leaderboard_) leaderboard_->CloseScreen();
        });
    if (screen) screen->SetActive(false);
    if (connectingNotice) connectingNotice->SetActive(false);
}

void LeaderboardScreen::OnDestroy() {
    // The listener captures this component, so it must not stay on a button that outlives it.
    if (closeButton) closeButton->onClick.RemoveAllListeners();
}

void LeaderboardScreen::Update() {
    const bool showing = leaderboard_ && leaderboard_->IsShowing();
    if (screen && screen->ActiveSelf() != showing) {
        screen->SetActive(showing);
        if (showing) drawnRevision_ = 0;  // redraw every opening: the language may have changed
    }
    if (showing && leaderboard_->Revision() != drawnRevision_) Redraw();
    const bool connecting = leaderboard_ && leaderboard_->IsConnecting();
    if (connectingNotice && connectingNotice->ActiveSelf() != connecting) {
        if (connecting) Write(connectingText, Localization::Instance().GetText(TextKeys::CONNECTING));
        connectingNotice->SetActive(connecting);
    }
}

void LeaderboardScreen::Redraw() {
    drawnRevision_ = leaderboard_->Revision();
    const Localization& texts = Localization::Instance();
    Write(titleText, texts.GetText(TextKeys::LEADERBOARD));
    Write(rankHeader, texts.GetText(TextKeys::RANK));
    Write(scoreHeader, texts.GetText(TextKeys::SCORE));
    Write(closeText, texts.GetText(TextKeys::CLOSE));
    const auto& entries = leaderboard_->Entries(leaderboard_->ShownBoard());
    Write(emptyText, entries.empty() ? texts.GetText(TextKeys::NO_SCORES) : std::string());
    // Rows beyond the entries are hidden: with 10 rows and 3 entries, rows 0 to 2 are filled and
    // ranked 1 to 3, and the other 7 are switched off. Entries beyond the rows are not drawn.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const bool filled = i < entries.size();
        if (r.row) r.row->SetActive(filled);
        if (!filled) continue;
        Write(r.rankText, std::to_string(i + 1));
        Write(r.scoreText, std::to_string(entries[i].score));
        const std::string when = entries[i].when.ToText();
        // With no space in the text, find gives npos and substr keeps the whole text.
        Write(r.dateText, when.substr(0, when.find(' ')));  // the day is enough
    }
}

}  // namespace zentrak
