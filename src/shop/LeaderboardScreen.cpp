/*
 * Draws the leaderboard by polling: Update compares the services' state with what is on screen and
 * changes only what differs. LeaderboardLocal decides whether the screen is open; the rows come
 * from LeaderboardOnline while it is online and from the device's board otherwise. A revision
 * number made from the board and the text entry tells when to redraw. Renaming runs from
 * RenamePressed through the text entry to SendName, and a refusal comes back as a line of text at
 * the next redraw.
 */
#include "shop/LeaderboardScreen.h"

#include <string>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/input/TextEntry.h"
#include "platform/services/LeaderboardLocal.h"
#include "platform/services/LeaderboardOnline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// Labels that are not set are skipped, so the drawing code needs no checks of its own.
void Write(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The text key of why a name was refused; none when it was not.
const char* RefusalKey(RenameAnswer::Kind refusal) {
    switch (refusal) {
        case RenameAnswer::Kind::TooLong:
            return TextKeys::NAME_TOO_LONG;
        case RenameAnswer::Kind::Spaces:
            return TextKeys::NAME_SPACES;
        case RenameAnswer::Kind::Characters:
            return TextKeys::NAME_CHARACTERS;
        case RenameAnswer::Kind::Failed:
            return TextKeys::NAME_FAILED;
        // Listed without a default case, so that a compiler can warn when a new kind has no text.
        case RenameAnswer::Kind::Renamed:
            break;
    }
    return nullptr;
}

}  // namespace

void LeaderboardScreen::Awake() {
    // Looked up once and kept. Each may be null, and the code below treats a missing service as a
    // missing feature.
    leaderboard_ = Find<LeaderboardLocal>();
    online_ = Find<LeaderboardOnline>();
    entry_ = Find<TextEntry>();
    if (renameButton) renameButton->onClick.AddListener([this] { RenamePressed(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            // The button does not hide anything itself: it closes the board in the service, and
            // Update follows IsShowing.
            if (leaderboard_) leaderboard_->CloseScreen();
        });
    if (screen) screen->SetActive(false);
    if (connectingNotice) connectingNotice->SetActive(false);
}

void LeaderboardScreen::OnDestroy() {
    // The listeners added in Awake hold this and must not outlive it.
    if (closeButton) closeButton->onClick.RemoveAllListeners();
    if (renameButton) renameButton->onClick.RemoveAllListeners();
}

void LeaderboardScreen::Update() {
    const bool showing = leaderboard_ && leaderboard_->IsShowing();
    if (screen && screen->ActiveSelf() != showing) {
        screen->SetActive(showing);
        if (showing) drawnRevision_ = 0;  // redraw every opening: the language may have changed
    }
    // Read once, before End can change it. If the screen has closed, the typed name is dropped;
    // only an entry confirmed while the screen shows is sent.
    const bool naming = entry_ && entry_->Active();
    if (naming && !showing) entry_->End();  // the screen closed while the name was typed
    if (naming && showing && entry_->TakeEntered()) SendName();
    // A name can be changed only on the server's board, so the button goes when the connection
    // does.
    const bool renamable = showing && online_ && online_->IsOnline() && entry_;
    if (renameButton && renameButton->Object().ActiveSelf() != renamable)
        renameButton->Object().SetActive(renamable);
    // showing must be tested first: it proves leaderboard_ is set, which Revision and DrawLocal
    // rely on without a check.
    if (showing && Revision() != drawnRevision_) Redraw();
    // The online service answers alone when it exists; the local one is asked only without it.
    // This runs whether or not the screen is open.
    const bool connecting = online_ ? online_->IsConnecting() : leaderboard_ && leaderboard_->IsConnecting();
    if (connectingNotice && connectingNotice->ActiveSelf() != connecting) {
        if (connecting) Write(connectingText, Texts().GetText(TextKeys::CONNECTING));
        connectingNotice->SetActive(connecting);
    }
}

uint64_t LeaderboardScreen::Revision() const {
    // Includes the entry's counter so that typing redraws the name line. The sum relies on
    // counters that do not fall: 5 + 2 and 4 + 3 are both 7, and such a change would go undrawn.
    return (online_ ? online_->Revision() : leaderboard_->Revision()) + (entry_ ? entry_->Revision() : 0);
}

void LeaderboardScreen::RenamePressed() {
    if (!entry_ || !online_ || !online_->IsOnline()) return;
    // The same button starts the typing and, pressed again, sends the name; DrawGlobal changes its
    // caption to match.
    if (entry_->Active())
        SendName();
    else
        entry_->Begin(online_->OwnName(), kMaxNameCharacters);
}

void LeaderboardScreen::SendName() {
    // The text is copied before End closes the entry.
    const std::string name = entry_->Text();
    entry_->End();
    // An empty or unchanged name ends the typing without a request. Needs online_ to be set.
    if (!name.empty() && name != online_->OwnName()) online_->Rename(name);
}

void LeaderboardScreen::Redraw() {
    // Stored so that Update does not draw again until the revision moves or the screen is
    // reopened.
    drawnRevision_ = Revision();
    const Localization& texts = Texts();
    Write(titleText, texts.GetText(TextKeys::LEADERBOARD));
    Write(rankHeader, texts.GetText(TextKeys::RANK));
    Write(scoreHeader, texts.GetText(TextKeys::SCORE));
    Write(closeText, texts.GetText(TextKeys::CLOSE));
    if (online_ && online_->IsOnline())
        DrawGlobal();
    else
        DrawLocal();
}

// Calls fill for the rows that have an entry and hides the rest. With 3 entries and 10 rows, fill
// gets 0 to 2 and rows 3 to 9 are hidden. Entries beyond the last row are not drawn.
void LeaderboardScreen::DrawRows(size_t filled, const std::function<void(size_t, const Row&)>& fill) {
    Write(emptyText, filled == 0 ? Texts().GetText(TextKeys::NO_SCORES) : std::string());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].row) rows[i].row->SetActive(i < filled);
        if (i < filled) fill(i, rows[i]);
    }
}

void LeaderboardScreen::DrawGlobal() {
    const Localization& texts = Texts();
    const auto& entries = online_->Top();
    DrawRows(entries.size(), [&](size_t i, const Row& r) {
        // The rank is the one the server gives, not the row's position as in DrawLocal.
        Write(r.rankText, std::to_string(entries[i].rank));
        Write(r.scoreText, std::to_string(entries[i].score));
        // The date column carries the player's name on this board.
        Write(r.dateText, entries[i].name);
    });
    const bool naming = entry_ && entry_->Active();
    Write(renameText, texts.GetText(naming ? TextKeys::OK : TextKeys::RENAME));
    // A refusal is hidden while a new name is typed, and shown again only if the service still
    // reports one afterwards.
    const char* refusal = naming ? nullptr : RefusalKey(online_->RenameRefusal());
    Write(renameProblemText, refusal ? texts.GetText(refusal) : std::string());
    if (naming) {
        Write(ownText, entry_->Text() + "|");  // the caret
        return;
    }
    // A rank of 0 or less means no rank to show, and the line is the name alone. Rank 12 and the
    // name Ana give the word for rank, then "12 · Ana".
    const std::string rank = online_->OwnRank() > 0 ? texts.GetText(TextKeys::RANK) + " " +
                                                          std::to_string(online_->OwnRank()) + " · "
                                                    : "";
    Write(ownText, rank + online_->OwnName());
}

// Needs leaderboard_, also when the online service exists but is offline.
void LeaderboardScreen::DrawLocal() {
    const Localization& texts = Texts();
    const auto& entries = leaderboard_->Entries(leaderboard_->ShownBoard());
    DrawRows(entries.size(), [&](size_t i, const Row& r) {
        Write(r.rankText, std::to_string(i + 1));
        Write(r.scoreText, std::to_string(entries[i].score));
        const std::string when = entries[i].when.ToText();
        // Without a space in the text, find returns npos and substr keeps the whole of it.
        Write(r.dateText, when.substr(0, when.find(' ')));  // the day is enough
    });
    // With a server that cannot be reached, the device's board, and a line saying so (none when
    // the page's origin turned out to have no server: the board is the device's, as without one).
    Write(ownText, online_ && online_->HasServer() ? texts.GetText(TextKeys::OFFLINE) : std::string());
    // Clears a refusal that DrawGlobal may have left before the connection was lost.
    Write(renameProblemText, std::string());
}

void LeaderboardScreen::Build(SceneObject& canvas) {
    using namespace layout;
    // The component sits on this outer object and switches only its child "screen". Were it on the
    // child, hiding the screen would stop the Update that has to show it again.
    SceneObject& host = F::Fill(canvas, "LeaderboardScreen").Object();
    auto& board = host.AddComponent<LeaderboardScreen>();
    SceneObject& screen = F::Fill(host, "screen").Object();
    F::Blocker(screen, "blocker");
    board.screen = &screen;
    // Tall enough for ten rows, the player's own line with its rename button, and the close button.
    SceneObject& card = F::Card(screen, "card", CENTER, {620, 1200}, {0, 0}).Object();
    F::Icon(card, "trophy", TOP, 90, {0, -70}, Icons::TROPHY, UiColors::GOLD);
    board.titleText = &F::Text(card, "titleText", TOP, {560, 64}, {0, -150}, 44, FontRole::Display);
    board.rankHeader =
        &F::Text(card, "rankHeader", {0, 1}, {120, 44}, {60, -220}, 28, FontRole::Body, UiColors::MUTED);
    board.scoreHeader =
        &F::Text(card, "scoreHeader", {0, 1}, {200, 44}, {200, -220}, 28, FontRole::Body, UiColors::MUTED);
    // Columns (rank, score, date) centred at 120, 300 and 480 of the card; rows start at 30.
    constexpr float kRowHeight = 58;
    for (size_t i = 0; i < LeaderboardLocal::kMaxEntries; ++i) {
        SceneObject& row = F::Rect(card, "row" + std::to_string(i + 1), TOP, {560, kRowHeight},
                                   {0, -280 - kRowHeight * static_cast<float>(i)})
                               .Object();
        // Every second row gets a stripe, beginning with the first.
        if (i % 2 == 0) {
            Image& stripe = row.AddComponent<Image>();
            stripe.shape = ImageShape::RoundedRect;
            stripe.cornerRadius = 12;
            stripe.color = Color::FromBytes(238, 241, 246);
            stripe.raycastTarget = false;
        }
        LeaderboardScreen::Row r;
        r.row = &row;
        r.rankText = &F::Text(row, "rankText", {0, 0.5f}, {120, kRowHeight}, {30, 0}, 32, FontRole::Display);
        r.scoreText =
            &F::Text(row, "scoreText", {0, 0.5f}, {200, kRowHeight}, {170, 0}, 32, FontRole::Display);
        r.dateText = &F::Text(row, "dateText", {0, 0.5f}, {200, kRowHeight}, {350, 0}, 28, FontRole::Body,
                              UiColors::MUTED);
        board.rows.push_back(r);
    }
    board.emptyText =
        &F::Text(card, "emptyText", CENTER, {540, 60}, {0, 40}, 32, FontRole::Body, UiColors::MUTED);
    // Between the last row and the close button: the player's own place, or the offline line.
    board.ownText =
        &F::Text(card, "ownText", TOP, {320, 40}, {-115, -904}, 28, FontRole::Body, UiColors::MUTED);
    // Centred on the same height as ownText: 876 + 48 and 904 + 40 / 2 both give 924. Ten rows end
    // at 280 + 580 = 860, which leaves 16 above the button.
    board.renameButton = &F::Pill(card, "renameButton", TOP, {240, 96}, {160, -876}, UiColors::ACCENT, 28);
    board.renameText = F::Caption(*board.renameButton);
    board.renameText->Object().SetName("renameText");
    // Under them, two lines at most: why the server refused a name.
    board.renameProblemText =
        &F::Text(card, "renameProblemText", TOP, {600, 62}, {0, -974}, 22, FontRole::Body, UiColors::ACCENT);
    board.renameProblemText->wrap = true;
    board.closeButton = &F::Pill(card, "closeButton", BOTTOM, {300, 96}, {0, 60}, UiColors::ACCENT, 36);
    // A child of host, not of screen, so the notice can show while the board is closed.
    Image& connecting =
        F::Card(host, "connectingNotice", TOP, {420, 84}, {0, -150}, Color::FromBytes(30, 42, 68, 235));
    connecting.cornerRadius = 42;
    // The notice takes no touches, so what lies under it stays usable while connecting.
    connecting.raycastTarget = false;
    F::Icon(connecting.Object(), "icon", {0, 0.5f}, 40, {40, 0}, Icons::TROPHY, UiColors::GOLD);
    board.connectingText = &F::Text(connecting.Object(), "connectingText", CENTER, {320, 84}, {30, 0}, 30,
                                    FontRole::Body, UiColors::WHITE);
    board.connectingNotice = &connecting.Object();
    board.closeText = F::Caption(*board.closeButton);
    board.closeText->Object().SetName("closeText");
}

}  // namespace zentrak
