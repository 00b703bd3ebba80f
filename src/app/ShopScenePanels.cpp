// The shop part's panels: the upgrade shop, the coin shop, the bonus screen and the bonus toast.
// Widgets are named after the panel fields they fill, under objects named after their panels, so
// scripts and tests find them by path ("ShopPanel/shieldItemPurchaseButton").

#include <string>

#include "app/ShopScene.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "screens/Localization.h"
#include "screens/TextKeys.h"
#include "shop/BonusCoinPanel.h"
#include "shop/BonusPanel.h"
#include "shop/Shop2Panel.h"
#include "shop/ShopPanel.h"

namespace zentrak {
namespace {

using F = UiFactory;
// Anchors as fractions of the parent, y pointing up. Offsets run inwards from the named edge:
// negative x from RIGHT, negative y from TOP.
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, TOP_RIGHT{1, 1}, TOP_LEFT{0, 1},
    LEFT{0, 0.5f}, RIGHT{1, 0.5f};
// A code point in Unicode's private use area, so it shows an arrow only when drawn with an icon
// font that has a glyph there.
constexpr uint32_t kIconArrowRight = 0xF061;
// Shared by the upgrade shop's rows and the rating box of the bonus screen, so both stand out
// alike from the card.
constexpr Color kRowColor = Color::FromBytes(240, 242, 247);

std::string Text(const char* key) {
    return Localization::Instance().GetText(key);
}

// Puts the source on the panel's own root object. The builders call this before adding the panel
// component, so the source is already there when the component is made.
void AddSound(SceneObject& panel, const char* clip) {
    panel.AddComponent<AudioSource>().clip = AudioClip(clip);
}

// The caption of a pill, renamed after the panel field it fills.
Label* Caption(Button& pill, const char* field) {
    // Can be null; the null is passed on to the panel's field instead of being renamed.
    Label* caption = F::Caption(pill);
    if (caption) caption->Object().SetName(field);
    return caption;
}

// A panel root over the whole canvas, dimming what lies under it.
SceneObject& ModalRoot(SceneObject& canvas, const char* name) {
    // The blocker is the root's first child, so a card added afterwards draws above it.
    SceneObject& root = F::Fill(canvas, name).Object();
    F::Blocker(root, "blocker");
    return root;
}

// The card of a panel, parked where its first slide starts.
RectTransform& MainCard(SceneObject& root, Vec2 size, Vec2 parked = {0, 0}) {
    // Default is the middle of the canvas. Parked at x = -900, a card 640 wide has its right edge
    // 580 left of the middle, outside any canvas narrower than 1160.
    return *F::Card(root, "mainPanel", CENTER, size, parked).Rect();
}

// A coin icon with a figure to its right, the pair centred at `center` (centre anchor).
Label& CoinFigure(SceneObject& parent, std::string name, Vec2 center, float size) {
    // The icon must be made before the next statement moves name away. The figure starts exactly
    // at center.x and the icon ends half a size before it: with center.x 40 and size 48 the icon
    // spans -32 to 16 and the text starts at 40. The caller gets the label back to set its text.
    F::Icon(parent, name + "Icon", CENTER, size, {center.x - size, center.y}, Icons::CIRCLE, UiColors::GOLD);
    return F::Text(parent, std::move(name), CENTER, {size * 3, size * 1.2f},
                   {center.x + size * 1.5f, center.y}, size * 0.8f, FontRole::Display, UiColors::INK,
                   TextAlign::Left);
}

// One row of the upgrade shop: icon, name, one or two lines of detail, the price and a buy button.
struct ShopRow {
    // Carries the widgets of a row from BuildShopRow to the panel's fields and is then dropped; it
    // owns none of them.
    Label* name;
    Label* detail;
    Label* next;  // the next level (upgrades only)
    Label* price;
    Button* buy;
};

// The field names become object names, so they have to match the panel's fields for lookups by
// path to work. A null nextField leaves out the arrow and the next level, which is how the two
// item rows differ from the two upgrade rows.
ShopRow BuildShopRow(SceneObject& card, const std::string& row, float y, uint32_t icon, const char* nameField,
                     const char* detailField, const char* nextField, const char* priceField,
                     const char* buyField) {
    Image& back = F::Card(card, row, CENTER, {580, 190}, {0, y}, kRowColor);
    back.shadow = 0;
    back.cornerRadius = 22;
    // Only the buy button is meant to take touches; the row's background lets them through.
    back.raycastTarget = false;
    SceneObject& r = back.Object();
    // Left and right anchors put the pivot on that edge: x is the distance of the near edge.
    F::Icon(r, "icon", LEFT, 72, {34, 0}, icon, UiColors::ACCENT2);
    // Starts with all pointers null, so next stays null for a row without a next level.
    ShopRow out{};
    out.name = &F::Text(r, nameField, LEFT, {220, 52}, {130, 48}, 36, FontRole::Display, UiColors::INK,
                        TextAlign::Left);
    out.detail = &F::Text(r, detailField, LEFT, {200, 44}, {130, -4}, 30, FontRole::Body, UiColors::MUTED,
                          TextAlign::Left);
    if (nextField) {
        // Third line of the row: the arrow covers 130 to 156 and the next level's text starts at
        // 166, below the detail that starts at 130.
        F::Icon(r, "arrow", LEFT, 26, {130, -50}, kIconArrowRight, UiColors::MUTED);
        out.next = &F::Text(r, nextField, LEFT, {180, 44}, {166, -50}, 30, FontRole::Body, UiColors::INK,
                            TextAlign::Left);
    }
    // Measured from the row's right edge: the coin ends at -160 and the price starts at -150. The
    // price is left-aligned, so it stays next to the coin however short it is.
    F::Icon(r, std::string(priceField) + "Icon", RIGHT, 40, {-160, 45}, Icons::CIRCLE, UiColors::GOLD);
    out.price = &F::Text(r, priceField, RIGHT, {110, 50}, {-40, 45}, 34, FontRole::Display, UiColors::INK,
                         TextAlign::Left);
    // Uses the smallest touch size as its height, the least a finger can hit dependably; a lower
    // row must not squeeze it.
    out.buy = &F::Pill(r, buyField, RIGHT, {190, F::kMinTouchSize}, {-24, -40}, UiColors::GOOD, 32);
    // The caption is the same for all rows, so it is set once here and not handed to the panel.
    if (Label* caption = F::Caption(*out.buy)) caption->SetText(Text(TextKeys::BUY));
    return out;
}

void BuildShopPanel(SceneObject& canvas) {
    SceneObject& root = ModalRoot(canvas, "ShopPanel");
    AddSound(root, "buy");
    ShopPanel& panel = root.AddComponent<ShopPanel>();
    // Parked to the left of the canvas; the rows below are placed relative to the card and move
    // along with it.
    panel.mainPanel = &MainCard(root, {640, 1040}, {-900, 0});
    SceneObject& card = panel.mainPanel->Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(640, 24), 80}, {0, -32}, 52, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);

    // Rows are 190 high and their centres 210 apart (260, 50, -160, -370), which leaves 20 between
    // them. The last one ends at -465, 55 above the lower edge of the 1040 high card, so a fifth
    // row needs a taller card.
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

// ads is only stored in the panel; the layout is the same with or without it.
void BuildShop2Panel(SceneObject& canvas, RewardedVideoAds* ads) {
    SceneObject& root = ModalRoot(canvas, "Shop2Panel");
    AddSound(root, "reward");
    Shop2Panel& panel = root.AddComponent<Shop2Panel>();
    panel.rewardedVideoAds = ads;
    // Laid out from the top: the title, then each offer's figure over its button.
    constexpr float height = 636;
    // Turns a distance from the card's top into the centre-based y the factory takes: with a
    // height of 636, y(190) is 128 and y(541) is -223. The last button, 110 high, then ends 596
    // from the top, 40 above the card's lower edge.
    auto y = [&](float fromTop) { return height / 2 - fromTop; };
    panel.mainPanel = &MainCard(root, {600, height}, {-900, 0});
    SceneObject& card = panel.mainPanel->Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(600, 24), 80}, {0, -32}, 52, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);

    F::Icon(card, "freeIcon", CENTER, 80, {-150, y(190)}, Icons::GIFT, UiColors::ACCENT);
    // The figure is made from the GameData constant, so it follows when the amount changes; the
    // video offer below does the same with its own.
    CoinFigure(card, "freeCoinText", {40, y(190)}, 48).SetText("+ " + std::to_string(GameData::COIN_FREE));
    panel.freeButton = &F::Pill(card, "freeButton", CENTER, {440, 110}, {0, y(300)}, UiColors::GOOD, 40);
    // Only names the caption after its field; its wording is not set here.
    panel.freeText = Caption(*panel.freeButton, "freeText");

    F::Icon(card, "videoIcon", CENTER, 80, {-150, y(430)}, Icons::VIDEO_CAMERA, UiColors::ACCENT2);
    CoinFigure(card, "videoCoinText", {40, y(430)}, 48).SetText("+ " + std::to_string(GameData::COIN_VIDEO));
    panel.videoButton = &F::Pill(card, "videoButton", CENTER, {440, 110}, {0, y(541)}, UiColors::ACCENT2, 40);
    panel.videoText = Caption(*panel.videoButton, "videoText");
}

void BuildBonusPanel(SceneObject& canvas) {
    SceneObject& root = ModalRoot(canvas, "BonusPanel");
    AddSound(root, "reward");
    BonusPanel& panel = root.AddComponent<BonusPanel>();
    // Not parked like the shops' cards: it starts in the middle of the canvas. Its height is
    // BonusPanel's own constant.
    panel.mainPanel = &MainCard(root, {600, BonusPanel::HEIGHT});
    SceneObject& card = panel.mainPanel->Object();

    Image& present = F::Icon(card, "presentIcon", TOP_LEFT, 72, {40, -40}, Icons::GIFT, UiColors::ACCENT);
    panel.presentIcon = &present.Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(600, 24), 80}, {0, -32}, 46, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);
    // Different y, same centre line: the icon is 64 high from 183 and the figure 80 high from 175,
    // so both are centred 215 below the card's top.
    F::Icon(card, "coinIcon", TOP, 64, {-90, -183}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(card, "coinText", TOP, {260, 80}, {70, -175}, 64, FontRole::Display,
                              UiColors::INK, TextAlign::Left);
    panel.conditionText =
        &F::Text(card, "conditionText", TOP, {520, 44}, {0, -265}, 30, FontRole::Body, UiColors::MUTED);
    panel.requirementText = &F::Text(card, "requirementText", TOP, {520, 52}, {0, -315}, 38, FontRole::Body);
    panel.countdownText =
        &F::Text(card, "countdownText", TOP, {520, 64}, {0, -400}, 48, FontRole::Display, UiColors::ACCENT);
    // Lies exactly over countdownText, differing in colour, so the two must not be visible
    // together.
    panel.countdown2Text =
        &F::Text(card, "countdown2Text", TOP, {520, 64}, {0, -400}, 48, FontRole::Display, UiColors::ACCENT2);

    // The question and both of its buttons are children of this box, so the panel can show or hide
    // them as one through ratePanel. The box itself takes no touches; its buttons still do.
    Image& rate = F::Card(card, "ratePanel", BOTTOM, {560, 200}, {0, 20}, kRowColor);
    rate.shadow = 0;
    rate.cornerRadius = 22;
    rate.raycastTarget = false;
    panel.ratePanel = &rate.Object();
    panel.rateText = &F::Text(rate.Object(), "rateText", TOP, {520, 70}, {0, -12}, 30, FontRole::Body);
    panel.rateText->wrap = true;
    // Each button is 220 wide with its centre 125 from the middle, leaving 30 between yes and no.
    panel.yesButton =
        &F::Pill(rate.Object(), "yesButton", BOTTOM, {220, F::kMinTouchSize}, {-125, 16}, UiColors::GOOD, 32);
    panel.yesText = Caption(*panel.yesButton, "yesText");
    panel.noButton =
        &F::Pill(rate.Object(), "noButton", BOTTOM, {220, F::kMinTouchSize}, {125, 16}, UiColors::MUTED, 32);
    panel.noText = Caption(*panel.noButton, "noText");
}

void BuildBonusCoinPanel(SceneObject& canvas) {
    // The toast drops into a clipping strip below the coin counter: above the strip it is hidden.
    RectTransform& strip = F::Rect(canvas, "BonusCoinPanel", TOP, {kCanvasWidth, 160}, {0, -200});
    strip.clipChildren = true;
    SceneObject& root = strip.Object();
    AddSound(root, "reward");
    BonusCoinPanel& panel = root.AddComponent<BonusCoinPanel>();
    // Starts at the panel's own hidden position, so nothing is seen until the panel moves it into
    // the strip.
    Image& pill =
        F::Card(root, "mainPanel", CENTER, {380, 96}, BonusCoinPanel::HIDDEN_POSITION, UiColors::INK);
    // Half the height of 96, for fully rounded ends.
    pill.cornerRadius = 48;
    pill.raycastTarget = false;  // a toast never keeps a finger from the screen under it
    panel.mainPanel = pill.Rect();
    // The coin spans 96 to 152 from the pill's left edge. The figure's box starts at 170 and is
    // left-aligned, so the gap of 18 holds for any amount.
    F::Icon(pill.Object(), "coinIcon", LEFT, 56, {96, 0}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(pill.Object(), "coinText", CENTER, {200, 80}, {80, 0}, 46, FontRole::Display,
                              UiColors::WHITE, TextAlign::Left);
}

}  // namespace

void ShopScene::BuildPanels(SceneObject& canvas) {
    // Draw order, bottom first: the shops, the bonus screen over home, the toast over all of them.
    BuildShopPanel(canvas);
    // Relies on Build having set videoAds_ before calling this.
    BuildShop2Panel(canvas, videoAds_);
    BuildBonusPanel(canvas);
    BuildBonusCoinPanel(canvas);
}

}  // namespace zentrak
