/*
 * Lays out the widgets of the game's screens on one canvas and hands each panel component pointers
 * to the widgets it works with. A builder makes a root object, adds the panel component to it,
 * then creates the widgets and stores their addresses in the component's fields, so those fields
 * are not yet filled while the component is being constructed. Children draw in the order they are
 * created, which is why blockers come before cards. Only the help and exit screens take captions
 * from Localization here.
 */
#include "app/ScreensScene.h"

#include <string>
#include <tuple>

#include "platform/base/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "screens/CoinPanel.h"
#include "screens/ContinuePanel.h"
#include "screens/ExitPanel.h"
#include "screens/GamePanel.h"
#include "screens/HelpPanel.h"
#include "screens/HomePanel.h"
#include "screens/Localization.h"
#include "screens/ResultPanel.h"
#include "screens/TextKeys.h"

namespace zentrak {
namespace {

using F = UiFactory;
// Anchors as fractions of the parent, with y pointing up. The factory puts the pivot on the
// anchored edge too, so TOP with y = -70 means the widget's top edge hangs 70 below the parent's.
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, TOP_RIGHT{1, 1};

// Looks the text up at the moment of building, so Localization has to be ready before Build, and a
// later change of language does not reach captions set this way.
std::string Text(const char* key) {
    return Localization::Instance().GetText(key);
}

// The object name is part of the path by which scripts and tests find the widgets, so renaming a
// root breaks those paths.
SceneObject& PanelRoot(SceneObject& canvas, const char* name) {
    return F::Fill(canvas, name).Object();
}

// White text over the sky and the line: a soft shadow, and a dark rim for where it lies over the
// near-white line.
Label& Shadowed(Label& label) {
    // Hands back the label it was given, so the call can wrap a factory call and the result's
    // address can go straight into a panel field.
    label.shadow = true;
    label.outline = true;
    return label;
}

void BuildGamePanel(SceneObject& canvas) {
    SceneObject& root = PanelRoot(canvas, "GamePanel");
    GamePanel& panel = root.AddComponent<GamePanel>();
    panel.scoreText = &Shadowed(
        F::Text(root, "scoreText", TOP, {560, 150}, {0, -70}, 120, FontRole::Display, UiColors::WHITE));
    panel.scoreText->SetText("0");
}

void BuildCoinPanel(SceneObject& canvas) {
    // At the top right, inside the safe margin: the figure against the right edge, the icon
    // placed before it as the figure grows (CoinPanel).
    SceneObject& root = F::Rect(canvas, "CoinPanel", TOP_RIGHT, {360, 72}, {-48, -48}).Object();
    // The root is only as large as the counter, not the whole canvas, and has no blocker, so it
    // covers no other part of the screen.
    CoinPanel& panel = root.AddComponent<CoinPanel>();
    panel.coinIcon =
        F::Icon(root, "coinIcon", {1, 0.5f}, 56, {-120, 0}, Icons::CIRCLE, UiColors::GOLD).Rect();
    panel.coinText = &Shadowed(F::Text(root, "coinText", {1, 0.5f}, {300, 72}, {0, 0}, 44, FontRole::Display,
                                       UiColors::WHITE, TextAlign::Right));
}

void BuildHomePanel(SceneObject& canvas) {
    SceneObject& root = PanelRoot(canvas, "HomePanel");
    HomePanel& panel = root.AddComponent<HomePanel>();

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
    // Position and height come from HomePanel's own constants, so the layout here and the panel's
    // code work from the same figures.
    panel.buttonPanel = buttons.GetComponent<RectTransform>();
    constexpr float step = 150;
    // Centre of button i in a row of count, 150 apart around the middle: four buttons land at
    // -225, -75, 75 and 225, three at -150, 0 and 150.
    auto x = [&](int i, int count) {
        return (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * step;
    };
    // Pairs the address of a panel field with the name and icon of its button; the loop creates
    // the button and writes it through that address. A fifth entry also needs both 4s in the loop
    // raised, or it is not built and the row is not centred.
    const std::tuple<Button**, const char*, uint32_t> top[] = {
        {&panel.shopButton, "shopButton", Icons::ROCKET},
        {&panel.shop2Button, "shop2Button", Icons::SHOPPING_CART},
        {&panel.bonusButton, "bonusButton", Icons::GIFT},
        {&panel.leaderboardButton, "leaderboardButton", Icons::TROPHY}};
    for (int i = 0; i < 4; ++i) {
        // The binding copies the tuple, but the copied pointer still leads to the panel's field.
        auto [field, name, icon] = top[i];
        *field = &F::RoundButton(buttons, name, TOP, {x(i, 4), 0}, icon);
    }
    panel.soundToggle = &F::RoundToggle(buttons, "soundToggle", BOTTOM, {x(0, 3), 0}, Icons::VOLUME_UP);
    panel.musicToggle = &F::RoundToggle(buttons, "musicToggle", BOTTOM, {x(1, 3), 0}, Icons::MUSIC);
    panel.helpButton = &F::RoundButton(buttons, "helpButton", BOTTOM, {x(2, 3), 0}, Icons::QUESTION);
}

void BuildResultPanel(SceneObject& canvas) {
    SceneObject& root = PanelRoot(canvas, "ResultPanel");
    F::Blocker(root, "blocker");
    ResultPanel& panel = root.AddComponent<ResultPanel>();
    // Starts out of the way: the centre is 1200 below the canvas centre, so the top edge of the
    // 800 high card lies 800 below it.
    SceneObject& card = F::Card(root, "mainPanel", CENTER, {600, 800}, {0, -1200}).Object();
    panel.mainPanel = card.GetComponent<RectTransform>();

    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);
    // The score keeps clear of the close button on both sides, so it stays centred.
    panel.scoreText =
        &F::Text(card, "scoreText", CENTER, {F::TitleWidth(600, 24), 90}, {0, 270}, 60, FontRole::Display);
    panel.bestscoreText =
        &F::Text(card, "bestscoreText", CENTER, {540, 56}, {0, 190}, 38, FontRole::Body, UiColors::MUTED);
    // Icon and figure form one group: the icon spans -116 to -64, the left-aligned text starts at
    // -60, so a longer figure grows away from the icon.
    F::Icon(card, "coinIcon", CENTER, 52, {-90, 100}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(card, "coinText", CENTER, {200, 70}, {40, 100}, 52, FontRole::Display,
                              UiColors::INK, TextAlign::Left);

    panel.retryButton = &F::Pill(card, "retryButton", CENTER, {440, 112}, {0, -30}, UiColors::ACCENT, 48);
    panel.retryText = F::Caption(*panel.retryButton);
    // The three round buttons are 96 wide and 150 apart, which leaves 54 between neighbours.
    panel.shareButton = &F::RoundButton(card, "shareButton", CENTER, {-150, -190}, Icons::SHARE_ALT, 96,
                                        UiColors::ACCENT2, UiColors::WHITE);
    panel.fbButton = &F::RoundButton(card, "fbButton", CENTER, {0, -190}, Icons::FACEBOOK, 96,
                                     Color::FromBytes(59, 89, 152), UiColors::WHITE);
    panel.twitterButton = &F::RoundButton(card, "twitterButton", CENTER, {150, -190}, Icons::TWITTER, 96,
                                          Color::FromBytes(29, 161, 242), UiColors::WHITE);
    panel.moreButton = &F::Pill(card, "moreButton", CENTER, {320, 96}, {0, -320}, UiColors::INK, 36);
    panel.moreText = F::Caption(*panel.moreButton);
}

void BuildContinuePanel(SceneObject& canvas, RewardedVideoAds* ads) {
    SceneObject& root = PanelRoot(canvas, "ContinuePanel");
    F::Blocker(root, "blocker");
    ContinuePanel& panel = root.AddComponent<ContinuePanel>();
    // May be null, as Build allows; the panel then has no ads object to offer videos from.
    panel.rewardedVideoAds = ads;
    SceneObject& card =
        F::Card(root, "mainPanel", CENTER, {600, ContinuePanel::TWO_OPTIONS_HEIGHT}, {0, -1200}).Object();
    panel.mainPanel = card.GetComponent<RectTransform>();
    panel.mainPanel->clipChildren = true;  // a parked option is neither seen nor tapped

    panel.continueText =
        &F::Text(card, "continueText", TOP, {F::TitleWidth(600, 16), 80}, {0, -24}, 48, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-16, -16}, Icons::TIMES, F::kCloseSize);

    // Each option is a pill filling its panel: icon on the left, texts beside it.
    RectTransform& video = F::Rect(card, "videoPanel", TOP, {520, 120}, {0, ContinuePanel::LOWER_Y});
    // The TOP anchor leaves the pivot on the upper edge; moving it to the centre makes LOWER_Y,
    // and UPPER_Y below, the height of the pill's middle instead.
    video.pivot = CENTER;
    panel.videoPanel = &video;
    Button& videoButton =
        F::Pill(video.Object(), "videoButton", CENTER, {520, 120}, {0, 0}, UiColors::ACCENT2, 34);
    panel.videoButton = &videoButton;
    panel.videoText = F::Caption(videoButton);
    // Keeps the caption off the icon: the icon covers 40 to 96 from the left, the text begins at
    // 110 and stops 24 short of the right edge, so it wraps within 386 of the 520.
    panel.videoText->Rect()->Stretch({110, 0}, {24, 0});
    panel.videoText->wrap = true;
    F::Icon(videoButton.Object(), "icon", {0, 0.5f}, 56, {40, 0}, Icons::VIDEO_CAMERA, UiColors::WHITE);

    RectTransform& coins = F::Rect(card, "coinPanel", TOP, {520, 120}, {0, ContinuePanel::UPPER_Y});
    coins.pivot = CENTER;
    panel.coinPanel = &coins;
    Button& coinButton =
        F::Pill(coins.Object(), "coinButton", CENTER, {520, 120}, {0, 0}, UiColors::ACCENT, 40);
    panel.coinButton = &coinButton;
    panel.coinText = F::Caption(coinButton);
    // The pill reads as words, coin, figure: the right-aligned caption ends at 0, the coin spans 5
    // to 55, and the left-aligned coinText2 starts at 65. Changing one width means shifting its
    // neighbours.
    panel.coinText->Rect()->Place(CENTER, {220, 100}, {-110, 0});
    panel.coinText->alignment = TextAlign::Right;
    F::Icon(coinButton.Object(), "coinIcon", CENTER, 50, {30, 0}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText2 = &F::Text(coinButton.Object(), "coinText2", CENTER, {170, 100}, {150, 0}, 40,
                               FontRole::Display, UiColors::WHITE, TextAlign::Left);
}

void BuildHelpPanel(SceneObject& canvas) {
    SceneObject& root = PanelRoot(canvas, "HelpPanel");
    // Filled with the card colour in place of the blocker's default, so the help screen is a page
    // of its own and not a card over a dimmed view.
    F::Blocker(root, "page", UiColors::CARD);
    HelpPanel& panel = root.AddComponent<HelpPanel>();
    F::Text(root, "titleText", TOP, {624, 100}, {0, -120}, 64, FontRole::Display)
        .SetText(Text(TextKeys::HELP));
    // Same recipe for both paragraphs. Each box is 260 high, so centres at 300 and 0 leave a gap
    // of 40 between them.
    for (auto [field, name, y] :
         {std::tuple{&panel.help1Text, "help1Text", 300.0f}, {&panel.help2Text, "help2Text", 0.0f}}) {
        Label& label = F::Text(root, name, CENTER, {624, 260}, {0, y}, 38, FontRole::Body, UiColors::INK);
        label.wrap = true;
        *field = &label;
    }
    panel.closeButton = &F::Pill(root, "closeButton", BOTTOM, {440, 112}, {0, 160}, UiColors::ACCENT, 48);
    F::Caption(*panel.closeButton)->SetText(Text(TextKeys::OK));
}

void BuildExitPanel(SceneObject& canvas) {
    SceneObject& root = PanelRoot(canvas, "ExitPanel");
    F::Blocker(root, "blocker");
    ExitPanel& panel = root.AddComponent<ExitPanel>();
    SceneObject& card = F::Card(root, "card", CENTER, {600, 380}, {0, 0}).Object();
    panel.text = &F::Text(card, "text", TOP, {520, 160}, {0, -40}, 42, FontRole::Body);
    panel.text->wrap = true;
    // Both buttons are 240 wide with centres 135 from the middle, so 30 lies between them.
    panel.yesButton = &F::Pill(card, "yesButton", BOTTOM, {240, 100}, {-135, 40}, UiColors::ACCENT, 40);
    panel.noButton = &F::Pill(card, "noButton", BOTTOM, {240, 100}, {135, 40}, UiColors::GOOD, 40);
    F::Caption(*panel.yesButton)->SetText(Text(TextKeys::YES));
    F::Caption(*panel.noButton)->SetText(Text(TextKeys::NO));
}

}  // namespace

void ScreensScene::Build(Scene& scene, RewardedVideoAds* ads) {
    SceneObject& canvas = Canvas::Create(scene, "ScreensCanvas", kSortOrder).Object();
    // Draw order, bottom first: the HUD, home, then the screens that cover them.
    BuildGamePanel(canvas);
    BuildCoinPanel(canvas);
    // Reserves home's place in the draw order, above the HUD and below the result screen, although
    // BuildHomePanel runs last. HomePanel is thus a child of homeSlot, not of the canvas.
    SceneObject& homeSlot = canvas.CreateChild("homeSlot");  // home goes under the help page
    // The slot needs a stretched rectangle of its own, since HomePanel's root fills its parent and
    // not the canvas.
    homeSlot.AddComponent<RectTransform>().Stretch();
    BuildResultPanel(canvas);
    BuildContinuePanel(canvas, ads);
    BuildHelpPanel(canvas);
    BuildExitPanel(canvas);
    BuildHomePanel(homeSlot);
}

}  // namespace zentrak
