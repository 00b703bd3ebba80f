/*
 * Sells consumable items and level upgrades for coins. OnGameShop activates the panel, lets
 * UpdateShop fill it and slides it in; closing slides it out and sends GameHome. A purchase plays
 * the sound, hands the record of the item or level to the hub, redraws through UpdateShop and then
 * reports the sale to tracking. The panel keeps no coins, counts or levels of its own: UpdateShop
 * reads them from GameData each time, so it has to run after whatever changes them. Build creates
 * the four rows with one helper and hands their widgets to the panel's fields.
 */
#include "shop/ShopPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop/PanelButtons.h"
#include "shop/ShopLayout.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// These three points are the slide's path: from -900 to rest at 0, then on to 900. The first
// matches the place where Build parks the card.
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
    Subscribe<&ShopPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&ShopPanel::OnGameShop>(Hub().OnGameShop);
}

void ShopPanel::OnDestroy() {
    // The listeners capture `this`, so each button wired in Awake has to be named here as well.
    for (Button* b : {speedNextLevelButton, shieldItemPurchaseButton, wingItemPurchaseButton,
                      scoreNextLevelButton, closeButton})
        Buttons::Unwire(b);
}

void ShopPanel::Update() {
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        // Started first because GameHome leads to OnGameHome, which deactivates a shown panel
        // unless it is already in transition.
        OnTransOutStart();
        Hub().GameHome();
    }
}

void ShopPanel::OnGameShop() {
    Activate();
    // Filled before the slide starts, so the card comes in with current prices and counts.
    UpdateShop();
    OnTransInStart();
}

void ShopPanel::OnGameHome() {
    // A shop sliding out after its own GameHome finishes its slide.
    if (IsShown() && !isTransition) Deactivate();
}

void ShopPanel::Close() {
    OnTransOutStart();
    Hub().GameHome();
}

void ShopPanel::EnableButtons(bool enabled) {
    for (Button* b : {speedNextLevelButton, shieldItemPurchaseButton, wingItemPurchaseButton,
                      scoreNextLevelButton, closeButton})
        SetEnabled(b, enabled);
}

void ShopPanel::UpdateShop() {
    const GameData& data = Data();
    const int coins = data.GetTotalCoin();
    // A stored level outside the table (a damaged store) shows no description rather than failing.
    const auto info = [](const PowerupData* level) { return level ? level->info : std::string(); };

    SetText(titleText, Text(TextKeys::UPGRADE));

    const int shieldPrice = data.GetShieldItemData().requiredCoin;
    SetText(shieldText, Text(TextKeys::SHIELD));
    SetText(shieldItemText, "x " + std::to_string(data.GetShieldItem()));
    SetText(shieldItemCoinText, std::to_string(shieldPrice));
    // Having exactly the price is enough: 50 coins buy an item that costs 50, 49 do not.
    Buttons::SetInteractable(shieldItemPurchaseButton, coins >= shieldPrice);

    const int wingPrice = data.GetWingItemData().requiredCoin;
    SetText(wingText, Text(TextKeys::WING));
    SetText(wingItemText, "x " + std::to_string(data.GetWingItem()));
    SetText(wingItemCoinText, std::to_string(wingPrice));
    Buttons::SetInteractable(wingItemPurchaseButton, coins >= wingPrice);

    // Null when no level follows: the texts then show the maximum and no price, and the button
    // goes off without a price being read.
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

// The hub makes the purchase; UpdateShop must come after it, because the new coin total can switch
// off any of the four buy buttons, not just this one.
void ShopPanel::ShieldItemPurchase() {
    PlaySound();
    Hub().ShieldItemPurchase(Data().GetShieldItemData());
    UpdateShop();
    Data().TrackShieldPurchase();
}

void ShopPanel::WingItemPurchase() {
    PlaySound();
    Hub().WingItemPurchase(Data().GetWingItemData());
    UpdateShop();
    Data().TrackWingPurchase();
}

void ShopPanel::SpeedLevelUpgrade() {
    // Only offered while a next level exists; a raise without its record is never made.
    const PowerupData* next = Data().GetNextSpeedLevelData();
    if (!next) return;
    // The sound comes after the null test, so a tap that buys nothing stays silent.
    PlaySound();
    Hub().SpeedLevelUp(*next);
    UpdateShop();
    Data().TrackSpeedUpgrade();
}

// Mirrors SpeedLevelUpgrade: without a next level it returns before the sound, the hub call and
// the tracking.
void ShopPanel::ScoreLevelUpgrade() {
    const PowerupData* next = Data().GetNextScoreLevelData();
    if (!next) return;
    PlaySound();
    Hub().ScoreLevelUp(*next);
    UpdateShop();
    Data().TrackScoreUpgrade();
}

Panel::Transit ShopPanel::Transition() const {
    return {mainPanel, kInStart, kRest, kOutEnd};
}

void ShopPanel::PlaySound() {
    if (sound_ && Data().GetSoundOn()) sound_->Play();
}

namespace {

using namespace layout;

constexpr uint32_t kIconArrowRight = 0xF061;

// One row of the upgrade shop: icon, name, one or two lines of detail, the price and a buy button.
struct ShopRow {
    Label* name;
    Label* detail;
    Label* next;  // the next level (upgrades only)
    Label* price;
    Button* buy;
};

// Builds a row and returns its widgets for the caller to store. The field names become the names
// of the objects; a null nextField leaves out the arrow and the second line, and `next` stays
// null, as for the shield and wing rows.
ShopRow BuildShopRow(SceneObject& card, const std::string& row, float y, uint32_t icon, const char* nameField,
                     const char* detailField, const char* nextField, const char* priceField,
                     const char* buyField) {
    Image& back = F::Card(card, row, CENTER, {580, 190}, {0, y}, kRowColor);
    back.shadow = 0;
    back.cornerRadius = 22;
    back.raycastTarget = false;
    SceneObject& r = back.Object();
    // Left and right anchors put the pivot on that edge: x is the distance of the near edge.
    F::Icon(r, "icon", LEFT, 72, {34, 0}, icon, UiColors::ACCENT2);
    ShopRow out{};
    out.name = &F::Text(r, nameField, LEFT, {220, 52}, {130, 48}, 36, FontRole::Display, UiColors::INK,
                        TextAlign::Left);
    out.detail = &F::Text(r, detailField, LEFT, {200, 44}, {130, -4}, 30, FontRole::Body, UiColors::MUTED,
                          TextAlign::Left);
    if (nextField) {
        // The arrow covers x 130 to 156 and the text starts at 166, which leaves a gap of 10.
        F::Icon(r, "arrow", LEFT, 26, {130, -50}, kIconArrowRight, UiColors::MUTED);
        out.next = &F::Text(r, nextField, LEFT, {180, 44}, {166, -50}, 30, FontRole::Body, UiColors::INK,
                            TextAlign::Left);
    }
    // Measured from the right edge: the coin takes 160 to 200 and the price 40 to 150, so they sit
    // side by side with 10 between.
    F::Icon(r, std::string(priceField) + "Icon", RIGHT, 40, {-160, 45}, Icons::CIRCLE, UiColors::GOLD);
    out.price = &F::Text(r, priceField, RIGHT, {110, 50}, {-40, 45}, 34, FontRole::Display, UiColors::INK,
                         TextAlign::Left);
    out.buy = &F::Pill(r, buyField, RIGHT, {190, F::kMinTouchSize}, {-24, -40}, UiColors::GOOD, 32);
    // The buy caption is written here once; UpdateShop does not touch it.
    if (Label* caption = F::Caption(*out.buy)) caption->SetText(Text(r, TextKeys::BUY));
    return out;
}

}  // namespace

void ShopPanel::Build(SceneObject& canvas) {
    SceneObject& root = ModalRoot(canvas, "ShopPanel");
    AddSound(root, "buy");
    ShopPanel& panel = root.AddComponent<ShopPanel>();
    // The 580 wide rows leave 30 on each side of this 640 wide card.
    panel.mainPanel = &MainCard(root, {640, 1040}, {-900, 0});
    SceneObject& card = panel.mainPanel->Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(640, 24), 80}, {0, -32}, 52, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);

    // Rows are 190 high and their centres 210 apart (260, 50, -160, -370), so 20 stays free
    // between them; the last ends at -465, 55 above the card's lower edge at -520.
    const ShopRow shield = BuildShopRow(card, "shieldRow", 260, Icons::SHIELD, "shieldText", "shieldItemText",
                                        nullptr, "shieldItemCoinText", "shieldItemPurchaseButton");
    panel.shieldText = shield.name;
    panel.shieldItemText = shield.detail;
    panel.shieldItemCoinText = shield.price;
    panel.shieldItemPurchaseButton = shield.buy;
    const ShopRow wing = BuildShopRow(card, "wingRow", 50, Icons::PLANE, "wingText", "wingItemText", nullptr,
                                      "wingItemCoinText", "wingItemPurchaseButton");
    panel.wingText = wing.name;
    panel.wingItemText = wing.detail;
    panel.wingItemCoinText = wing.price;
    panel.wingItemPurchaseButton = wing.buy;
    // Upgrade rows pass a name for the next level, so `next` is set here, unlike in the two rows
    // above.
    const ShopRow speed =
        BuildShopRow(card, "speedRow", -160, Icons::TACHOMETER, "speedText", "speedLevelText",
                     "speedNextLevelText", "speedNextLevelCoinText", "speedNextLevelButton");
    panel.speedText = speed.name;
    panel.speedLevelText = speed.detail;
    panel.speedNextLevelText = speed.next;
    panel.speedNextLevelCoinText = speed.price;
    panel.speedNextLevelButton = speed.buy;
    const ShopRow score =
        BuildShopRow(card, "scoreRow", -370, Icons::STAR, "scoreText", "scoreLevelText", "scoreNextLevelText",
                     "scoreNextLevelCoinText", "scoreNextLevelButton");
    panel.scoreText = score.name;
    panel.scoreLevelText = score.detail;
    panel.scoreNextLevelText = score.next;
    panel.scoreNextLevelCoinText = score.price;
    panel.scoreNextLevelButton = score.buy;
}

}  // namespace zentrak
