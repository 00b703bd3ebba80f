/*
 * Runs the home screen: it slides the logo, best score and controls in and out, sends taps to the
 * hub, and handles the leaderboard sign-in. GameHome starts the slide in; at its end CheckBonus
 * either opens the bonus screen or unlocks the controls. Two flags guard the rest: isTransition
 * while things slide, and isPopup while a dialog lies over home. The hub's events come back to
 * this panel too, so a tap often only sends one and the handler does the locking.
 */
#include "screens/HomePanel.h"

#include <string>
#include <tuple>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/Leaderboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "screens/PanelLayout.h"
#include "screens/WatchRunButton.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {
// The logo travels 820, from 1000 down to 180. BEST_IN is worked out from the same distance, 20 +
// 820 = 840, so the two keep their spacing if the logo's places change.
constexpr Vec2 LOGO_IN{0, 1000}, LOGO_REST{0, 180};
// The row goes down by its own height and 40 more, which takes it fully past the bottom edge.
constexpr Vec2 BUTTONS_IN{0, -HomePanel::BUTTON_PANEL_HEIGHT - 40};
// The best score rides with the logo, above the ball: it never crosses the ball's place.
constexpr Vec2 BEST_REST{0, 20}, BEST_IN = BEST_REST + (LOGO_IN - LOGO_REST);
}  // namespace

void HomePanel::Awake() {
    GameData& data = Data();
    data.GetNotification();
    // Listeners first: setting the stored state reports it, and the player data stores it again.
    if (soundToggle) soundToggle->onValueChanged.AddListener([this](bool on) { ChangeSound(on); });
    if (musicToggle) musicToggle->onValueChanged.AddListener([this](bool on) { ChangeMusic(on); });
    if (soundToggle) soundToggle->SetIsOn(data.GetSoundOn());
    if (musicToggle) musicToggle->SetIsOn(data.GetMusicOn());
    if (shopButton) shopButton->onClick.AddListener([this] { Shop(); });
    if (shop2Button) shop2Button->onClick.AddListener([this] { Shop2(); });
    if (leaderboardButton) leaderboardButton->onClick.AddListener([this] { Leaderboard(); });
    if (bonusButton) bonusButton->onClick.AddListener([this] { Bonus(); });
    if (helpButton) helpButton->onClick.AddListener([this] { Help(); });
    Subscribe<&HomePanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&HomePanel::OnGameStart>(Hub().OnGameStart);
    Subscribe<&HomePanel::OnGameBonus>(Hub().OnGameBonus);
    Subscribe<&HomePanel::OnGameExit>(Hub().OnGameExit);
    Subscribe<&HomePanel::OnGameResume>(Hub().OnGameResume);
}

void HomePanel::OnDestroy() {
    // bestRunButton is left out because Awake puts no listener on it.
    for (Button* b : {shopButton, shop2Button, leaderboardButton, bonusButton, helpButton})
        if (b) b->onClick.RemoveAllListeners();
    for (Toggle* t : {soundToggle, musicToggle})
        if (t) t->onValueChanged.RemoveAllListeners();
    // Leaderboard taps still waiting for the sign-in must not call a destroyed screen.
    if (auto* board = Find<ILeaderboard>()) {
        // Each tap made before the sign-in adds a subscription, so one removal may not be enough.
        // The loop removes until the count stops falling, which means that none of this panel's
        // are left. With 3 subscribers, 2 of them from here, the count goes 3, 2, 1, 1 and the
        // loop ends, leaving the other one in place.
        for (size_t n = board->PlayerConnectedCount(); n > 0;) {
            board->UnsubscribePlayerConnected<&HomePanel::OnPlayerConnected>(this);
            const size_t now = board->PlayerConnectedCount();
            if (now == n) break;
            n = now;
        }
    }
}

void HomePanel::Start() {
    UpdateText();
    // The start is tracked after a delay, and isStart is set only when that happens.
    if (!isStart)
        GetScene().Invoke(
            *this, [this] { TrackGameStart(); }, 1.0f);
}

void HomePanel::TrackGameStart() {
    isStart = true;
    Data().TrackGameStart();
}

void HomePanel::UpdateText() {
    SetText(bestscoreText, Text(TextKeys::BEST_SCORE) + ": " + std::to_string(Data().GetBestScore()));
}

// Locks or unlocks the controls as one set. A control added to the rows belongs here too, or it
// could be tapped during slides and under popups.
void HomePanel::EnableButtons(bool enabled) {
    SetEnabled(musicToggle, enabled);
    SetEnabled(soundToggle, enabled);
    SetEnabled(shopButton, enabled);
    SetEnabled(shop2Button, enabled);
    SetEnabled(leaderboardButton, enabled);
    SetEnabled(bonusButton, enabled);
    SetEnabled(helpButton, enabled);
    SetEnabled(bestRunButton, enabled);
}

void HomePanel::OnGameHome() {
    Activate();
    UpdateText();
    OnTransInStart();
}

Panel::Transit HomePanel::Transition() const {
    return {buttonPanel, BUTTONS_IN, BUTTONS_REST, BUTTONS_IN};
}

// The logo and the best score move along with the row of controls, which leads.
void HomePanel::OnTransInStart() {
    Slide(logo, LOGO_IN, LOGO_REST, kSlideDuration);
    Panel::OnTransInStart();
    Slide(bestscoreText ? bestscoreText->Rect() : nullptr, BEST_IN, BEST_REST, kSlideDuration);
}

void HomePanel::OnTransInEnd() {
    // Must be cleared before CheckBonus: that may send GameBonus, and OnGameBonus ignores the
    // event during a transition, which would leave isPopup false under the open bonus screen.
    isTransition = false;
    CheckBonus();
}

void HomePanel::CheckBonus() {
    if (Data().CheckNewBonus()) {
        Hub().GameBonus();  // the bonus screen opens over home; the controls stay locked
        return;
    }
    // Reached only without a new bonus. After a bonus it is OnGameResume that unlocks the
    // controls.
    Hub().GameReady();
    EnableButtons(true);
}

void HomePanel::OnTransOutStart() {
    Slide(logo, LOGO_REST, LOGO_IN, kSlideDuration);
    Panel::OnTransOutStart();
    Slide(bestscoreText ? bestscoreText->Rect() : nullptr, BEST_REST, BEST_IN, kSlideDuration);
}

void HomePanel::OnGameStart() {
    OnTransOutStart();
}

void HomePanel::Shop() {
    // Leaves first, then tells the hub, so home is already on its way out when the shop hears of
    // it.
    OnTransOutStart();
    Hub().GameShop();
}

void HomePanel::Shop2() {
    OnTransOutStart();
    Hub().GameShop2();
}

void HomePanel::Bonus() {
    // Home does not slide away here, as the bonus screen opens over it; OnGameBonus locks the
    // controls when the event comes back.
    Hub().GameBonus();
}

// The help page slides in over the play field; it returns home with GameHome when closed.
void HomePanel::Help() {
    OnTransOutStart();
    Hub().GameHelp();
}

void HomePanel::ChangeSound(bool isOn) {
    Hub().SoundChange(isOn);
}

void HomePanel::ChangeMusic(bool isOn) {
    Hub().MusicChange(isOn);
}

void HomePanel::OnGameBonus() {
    if (isTransition) return;
    EnableButtons(false);
    // Keeps the back key from asking to quit while the bonus screen is open; OnGameResume lifts
    // this.
    isPopup = true;
}

void HomePanel::OnGameExit() {
    if (isTransition) return;
    EnableButtons(false);
    isPopup = true;
}

void HomePanel::OnGameResume() {
    // During a slide the controls stay locked; CheckBonus decides about them at the end of the
    // slide in.
    if (isTransition) return;
    EnableButtons(true);
    isPopup = false;
}

void HomePanel::Update() {
    // The back key asks to quit only from an idle home screen. During a slide or under a popup it
    // is not taken here, so it stays free for the screen on top.
    if (BackKeyDown() && !isTransition && !isPopup) {
        TakeBackKey();
        Hub().GameExit();
    }
}

void HomePanel::Leaderboard() {
    ILeaderboard* board = Find<ILeaderboard>();
    if (!board) return;
    if (board->IsConnected()) {
        SubmitAndShowLeaderboard();
        return;
    }
    // Subscribed before Connect, so a sign-in that completes within that call is not missed.
    board->SubscribePlayerConnected<&HomePanel::OnPlayerConnected>(this);
    board->Connect();
}

void HomePanel::OnPlayerConnected() {
    ILeaderboard* board = Find<ILeaderboard>();
    if (!board) return;
    // Removed on arrival, so a later sign-in does not open the board without a new tap.
    board->UnsubscribePlayerConnected<&HomePanel::OnPlayerConnected>(this);
    Log::Write("Player Connected");
    // The best score goes to the board at once. A run or a screen begun while signing in keeps
    // the view: the board opens only over an idle home screen, else at the next tap.
    SubmitBestScore(*board);
    if (!IsShown() || isTransition || isPopup) return;
    board->ShowLeaderboard(GameData::LEADBOARD_ID);
}

void HomePanel::SubmitBestScore(ILeaderboard& board) {
    // Sends the stored best score, not that of the last run, so sending it again does no harm to
    // the ranking.
    board.SubmitScore(GameData::LEADBOARD_ID, static_cast<int64_t>(Data().GetBestScore()));
}

void HomePanel::SubmitAndShowLeaderboard() {
    // Get needs no null check here: Leaderboard, the caller, has just found the service and seen
    // it connected.
    ILeaderboard& board = Get<ILeaderboard>();
    SubmitBestScore(board);
    board.ShowLeaderboard(GameData::LEADBOARD_ID);
}

void HomePanel::NextLevel() {
    Data().NextLevel();
    SetText(levelText, "Level " + std::to_string(Data().GetLevel()));
}

void HomePanel::PrevLevel() {
    Data().PrevLevel();
    SetText(levelText, "Level " + std::to_string(Data().GetLevel()));
}

void HomePanel::Share() {
    if (auto* app = Find<IAppControl>()) app->OpenUrl(std::string(GameData::FB_TAMZORI_URL));
}

void HomePanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "HomePanel");
    // The fields must be filled before Awake runs, as it skips controls that are still null.
    HomePanel& panel = root.AddComponent<HomePanel>();

    // Built at its resting place: this position repeats LOGO_REST, and the best score's below
    // repeats BEST_REST. Change them together, or the slides will end elsewhere than the layout
    // says.
    RectTransform& logo = F::Rect(root, "logo", CENTER, {624, 170}, {0, 180});
    Label& title = logo.Object().AddComponent<Label>();
    title.text = "ZENTRAK";
    title.fontSize = 112;
    title.fontRole = FontRole::Display;
    title.letterSpacing = 6;
    Shadowed(title);
    panel.logo = &logo;
    panel.bestscoreText = &Shadowed(
        F::Text(root, "bestscoreText", CENTER, {624, 56}, {0, 20}, 40, FontRole::Body, UiColors::WHITE));

    // Two rows of round buttons a thumb can hit (kRoundButtonSize): the shops, bonus and
    // leaderboard along the top edge, the settings and help along the bottom edge. A row is
    // centred whatever its count, so a button is added by adding it to its row.
    SceneObject& buttons =
        F::Rect(root, "buttonPanel", BOTTOM, {624, HomePanel::BUTTON_PANEL_HEIGHT}, HomePanel::BUTTONS_REST)
            .Object();
    panel.buttonPanel = buttons.GetComponent<RectTransform>();
    constexpr float step = 150;
    // Gives a button's distance from the middle of its row. For four buttons, x(0, 4) = (0 - 1.5)
    // * 150 = -225, and the others follow at -75, 75 and 225.
    auto x = [&](int i, int count) {
        return (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * step;
    };
    const std::tuple<Button**, const char*, uint32_t> top[] = {
        {&panel.shopButton, "shopButton", Icons::ROCKET},
        {&panel.shop2Button, "shop2Button", Icons::SHOPPING_CART},
        {&panel.bonusButton, "bonusButton", Icons::GIFT},
        {&panel.leaderboardButton, "leaderboardButton", Icons::TROPHY}};
    // The 4 here and in x(i, 4) is the length of the table above; a button added there needs both
    // raised to stay centred.
    for (int i = 0; i < 4; ++i) {
        auto [field, name, icon] = top[i];
        *field = &F::RoundButton(buttons, name, TOP, {x(i, 4), 0}, icon);
    }
    panel.soundToggle = &F::RoundToggle(buttons, "soundToggle", BOTTOM, {x(0, 4), 0}, Icons::VOLUME_UP);
    panel.musicToggle = &F::RoundToggle(buttons, "musicToggle", BOTTOM, {x(1, 4), 0}, Icons::MUSIC);
    panel.helpButton = &F::RoundButton(buttons, "helpButton", BOTTOM, {x(2, 4), 0}, Icons::QUESTION);
    panel.bestRunButton = &F::RoundButton(buttons, "bestRunButton", BOTTOM, {x(3, 4), 0}, Icons::FILM);
    // Hands over the lower row's controls from left to right, in the order of x(0, 4) to x(3, 4),
    // with the step that spaced them. A control added to this row has to be listed at its place.
    WatchRunButton::Attach(buttons, WatchRunButton::Run::Best, *panel.bestRunButton,
                           {panel.soundToggle->Rect(), panel.musicToggle->Rect(), panel.helpButton->Rect(),
                            panel.bestRunButton->Rect()},
                           step);
}

}  // namespace zentrak
