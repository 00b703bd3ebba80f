/*
 * Sells upgrades by turning button presses into purchase events and redrawing itself from
 * GameData. Opening activates the panel, fills it through UpdateShop and starts the slide in. A
 * buy method plays the sound, raises its event, calls UpdateShop so that counts, prices and
 * buttons reflect the new total, and then tracks the purchase. The panel keeps no copy of coins or
 * levels. Both ways of closing start the slide out before raising the home event.
 */
#include "shop/ShopPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/TextKeys.h"
#include "shop/PanelButtons.h"

namespace zentrak {
namespace {

// The slide runs from x -900 to rest at 0 and, on closing, on to 900, so the panel leaves on the
// side opposite to its entry.
constexpr Vec2 kInStart{-900, 0};
constexpr Vec2 kOutEnd{900, 0};
constexpr Vec2 kRest{0, 0};

using Buttons = PanelButtons;

}  // namespace

void ShopPanel::Awake() {
    sound_ = Object().GetComponent<AudioSource>();
    Buttons::Wire(closeButton, [this] { Close(); });
    Buttons::Wire(speedNextLevelButton, [this] { SpeedLevelUpgrade(); });
    Buttons::Wire(shieldItemPurchaseButton, [this] { ShieldItemPurchase(); });
    Buttons::Wire(wingItemPurchaseButton, [this] { WingItemPurchase(); });
    Buttons::Wire(scoreNextLevelButton, [this] { ScoreLevelUpgrade(); });
    Subscribe<&ShopPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&ShopPanel::OnGameShop>(GameController::OnGameShop);
}

void ShopPanel::OnDestroy() {
    // The listeners capture this panel, so a button that outlives it must not keep them.
    for (Button* b : {speedNextLevelButton, shieldItemPurchaseButton, wingItemPurchaseButton,
                      scoreNextLevelButton, closeButton})
        Buttons::Unwire(b);
}

void ShopPanel::Update() {
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        // Started before GameHome, which reaches OnGameHome: the running transition is what keeps
        // that handler from deactivating the panel at once.
        OnTransOutStart();
        GameController::GameHome();
    }
}

void ShopPanel::OnGameShop() {
    Activate();
    // Filled before the slide starts, so the panel does not come in with figures from its last
    // opening.
    UpdateShop();
    OnTransInStart();
}

void ShopPanel::OnGameHome() {
    // A shop sliding out after its own GameHome finishes its slide.
    if (IsShown() && !isTransition) Deactivate();
}

void ShopPanel::Close() {
    OnTransOutStart();
    GameController::GameHome();
}

void ShopPanel::EnableButtons(bool enabled) {
    for (Button* b : {speedNextLevelButton, shieldItemPurchaseButton, wingItemPurchaseButton,
                      scoreNextLevelButton, closeButton})
        SetEnabled(b, enabled);
}

// Rewrites the whole panel from GameData. The coin total is read once, so all four buttons are
// judged against the same amount: with 500 coins a price of 500 is offered and one of 501 is not.
void ShopPanel::UpdateShop() {
    const GameData& data = GameData::Instance();
    const int coins = data.GetTotalCoin();
    // A stored level outside the table (a damaged store) shows no description rather than failing.
    const auto info = [](const PowerupData* level) { return level ? level->info : std::string(); };

    SetText(titleText, Text(TextKeys::UPGRADE));

    const int shieldPrice = data.GetShieldItemData().requiredCoin;
    SetText(shieldText, Text(TextKeys::SHIELD));
    SetText(shieldItemText, "x " + std::to_string(data.GetShieldItem()));
    SetText(shieldItemCoinText, std::to_string(shieldPrice));
    Buttons::SetInteractable(shieldItemPurchaseButton, coins >= shieldPrice);

    const int wingPrice = data.GetWingItemData().requiredCoin;
    SetText(wingText, Text(TextKeys::WING));
    SetText(wingItemText, "x " + std::to_string(data.GetWingItem()));
    SetText(wingItemCoinText, std::to_string(wingPrice));
    Buttons::SetInteractable(wingItemPurchaseButton, coins >= wingPrice);

    // Null when there is no next level: the caption becomes MAX, the price ---, and the button
    // goes off. The null test below must stand before the price is read.
    const PowerupData* nextSpeed = data.GetNextSpeedLevelData();
    SetText(speedText, Text(TextKeys::SPEED));
    SetText(speedLevelText, info(data.GetCurrentSpeedLevelData()));
    SetText(speedNextLevelText, nextSpeed ? nextSpeed->info : MAX_TEXT);
    SetText(speedNextLevelCoinText, nextSpeed ? std::to_string(nextSpeed->requiredCoin) : NO_PRICE_TEXT);
    Buttons::SetInteractable(speedNextLevelButton, nextSpeed && coins >= nextSpeed->requiredCoin);

    const PowerupData* nextScore = data.GetNextScoreLevelData();
    SetText(scoreText, Text(TextKeys::SCORE));
    SetText(scoreLevelText, info(data.GetCurrentScoreLevelData()));
    SetText(scoreNextLevelText, nextScore ? nextScore->info : MAX_TEXT);
    SetText(scoreNextLevelCoinText, nextScore ? std::to_string(nextScore->requiredCoin) : NO_PRICE_TEXT);
    Buttons::SetInteractable(scoreNextLevelButton, nextScore && coins >= nextScore->requiredCoin);
}

void ShopPanel::ShieldItemPurchase() {
    PlaySound();
    // The event must have been carried out when this call returns, because UpdateShop reads the
    // coin total and the shield count right after it.
    GameController::ShieldItemPurchase(GameData::Instance().GetShieldItemData());
    UpdateShop();
    GameData::Instance().TrackShieldPurchase();
}

void ShopPanel::WingItemPurchase() {
    PlaySound();
    GameController::WingItemPurchase(GameData::Instance().GetWingItemData());
    UpdateShop();
    GameData::Instance().TrackWingPurchase();
}

void ShopPanel::SpeedLevelUpgrade() {
    // Only offered while a next level exists; a raise without its record is never made.
    const PowerupData* next = GameData::Instance().GetNextSpeedLevelData();
    if (!next) return;
    PlaySound();
    GameController::SpeedLevelUp(*next);
    UpdateShop();
    GameData::Instance().TrackSpeedUpgrade();
}

void ShopPanel::ScoreLevelUpgrade() {
    const PowerupData* next = GameData::Instance().GetNextScoreLevelData();
    // With no next level there is nothing to pay for, so no sound, event or tracking follows.
    if (!next) return;
    PlaySound();
    GameController::ScoreLevelUp(*next);
    UpdateShop();
    GameData::Instance().TrackScoreUpgrade();
}

Panel::Transit ShopPanel::Transition() const {
    return {mainPanel, kInStart, kRest, kOutEnd};
}

void ShopPanel::PlaySound() {
    // Silent when the object has no AudioSource or the sound setting is off.
    if (sound_ && GameData::Instance().GetSoundOn()) sound_->Play();
}

}  // namespace zentrak
