/*
 * Sets up the services behind the shop (ads, leaderboard, sharing, text entry, clipboard) and the
 * canvases with their screens. The constructor comes first: it registers the services under the
 * types they are looked up by and adds those that need stepping to the scene's frame phases. Build
 * then creates the objects, making the ads component before the panels that receive it. Services
 * and systems are registered by address, so the ShopScene must stay in place and alive for as long
 * as the scene steps or anyone looks a service up.
 */
#include "app/ShopScene.h"

#include <string>

#include "core/RewardedVideoAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "platform/services/LeaderboardApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shop/BgMusic.h"
#include "shop/FPSCounter.h"
#include "shop/LeaderboardScreen.h"
#include "shop/RewardedVideoOverlay.h"
#include "shop/ShareNotice.h"
#include "shop/TextCache.h"

namespace zentrak {
namespace {

using F = UiFactory;
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};

// Without a data folder the result is empty too, not "/leaderboard.txt" at the root of the file
// system. With the folder "data" it is "data/leaderboard.txt".
std::string LeaderboardFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/leaderboard.txt";
}

// A null result means the board stays on the device. That is the plain case when no server is
// given, and passes silently; an address that is not accepted, or a build without the HTTP client,
// is logged first. The online service works on top of local, so local has to outlive it.
std::unique_ptr<LeaderboardOnline> MakeOnlineLeaderboard(LeaderboardLocal& local,
                                                         const GameWorldOptions& options) {
    if (options.serverUrl.empty()) return nullptr;
#ifdef ZENTRAK_HTTP_CLIENT
    // Checked before anything is made from the address, so a malformed one never reaches the
    // exchange.
    if (!LeaderboardApi::IsServerUrl(options.serverUrl)) {
        Log::Write("Leaderboard: not a server address, the board stays on this device: " + options.serverUrl);
        return nullptr;
    }
    auto online = std::make_unique<LeaderboardOnline>(
        local, std::make_unique<LeaderboardApi>(MakeHttpExchange(options.serverUrl)), options.serverUrl,
        options.dataDir, options.serverCallsInline);
    online->SetServerGuessed(options.serverGuessed);
    return online;
#else
    (void)local;
    Log::Write("Leaderboard: this build has no online leaderboard; the board stays on this device");
    return nullptr;
#endif
}

// The component sits on the host and the visible part is a separate child, screen. Switching that
// child off hides everything while the host and its component stay active, ready to show it again.
void BuildVideoOverlay(SceneObject& canvas) {
    SceneObject& host = F::Fill(canvas, "RewardedVideoOverlay").Object();
    auto& overlay = host.AddComponent<RewardedVideoOverlay>();
    SceneObject& screen = F::Fill(host, "screen").Object();
    F::Blocker(screen, "blocker", Color::FromBytes(8, 10, 20));
    overlay.screen = &screen;
    overlay.titleText =
        &F::Text(screen, "titleText", TOP, {600, 80}, {0, -220}, 48, FontRole::Display, UiColors::WHITE);
    SceneObject& video =
        F::Card(screen, "video", CENTER, {600, 340}, {0, 120}, Color::FromBytes(42, 54, 82)).Object();
    F::Icon(video, "play", CENTER, 140, {0, 0}, Icons::PLAY, UiColors::WHITE);
    overlay.countdownText =
        &F::Text(screen, "countdownText", CENTER, {600, 60}, {0, -110}, 36, FontRole::Body, UiColors::WHITE);
    Image& track = F::Card(screen, "progress", CENTER, {600, 16}, {0, -180}, Color{1, 1, 1, 0.2f});
    // Half the height of 16, which makes the ends full half circles. The bar inside has the same
    // radius to follow the track's shape.
    track.cornerRadius = 8;
    track.shadow = 0;
    Image& bar = F::Fill(track.Object(), "bar").Object().AddComponent<Image>();
    bar.shape = ImageShape::RoundedRect;
    bar.cornerRadius = 8;
    bar.color = UiColors::GOLD;
    // The overlay gets the bar's rectangle, not its image: the bar starts out filling the track,
    // and progress is a matter of its extent.
    overlay.progressBar = bar.Rect();
    overlay.closeButton = &F::Pill(screen, "closeButton", BOTTOM, {320, 96}, {0, 200}, UiColors::ACCENT, 36);
    overlay.closeText = F::Caption(*overlay.closeButton);
    // The factory names the caption itself; renaming it after the field lets it be found by path
    // like the other widgets.
    overlay.closeText->Object().SetName("closeText");
}

// Same split as the video overlay: the component on the host, the board itself on a child that can
// be hidden. Distances down the card are measured from its top edge, since most widgets are
// anchored there.
void BuildLeaderboardScreen(SceneObject& canvas) {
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
    // One row per entry the device's board can hold. The first starts 280 below the card's top and
    // each next one 58 lower, so the tenth starts at 802 and ends at 860, just above the rename
    // button at 876.
    for (size_t i = 0; i < LeaderboardLocal::kMaxEntries; ++i) {
        SceneObject& row = F::Rect(card, "row" + std::to_string(i + 1), TOP, {560, kRowHeight},
                                   {0, -280 - kRowHeight * static_cast<float>(i)})
                               .Object();
        // Stripes rows 1, 3, 5 and so on. The image is on the row object itself, so the row's
        // texts, being its children, draw over it.
        if (i % 2 == 0) {
            Image& stripe = row.AddComponent<Image>();
            stripe.shape = ImageShape::RoundedRect;
            stripe.cornerRadius = 12;
            stripe.color = Color::FromBytes(238, 241, 246);
            stripe.raycastTarget = false;
        }
        LeaderboardScreen::Row r;
        r.row = &row;
        // Offsets here count from the row, whose left edge is 30 inside the card (620 against 560
        // wide). The rank's 30 is therefore 60 on the card, the x of rankHeader, and the score's
        // 170 is scoreHeader's 200. Move a column and its header together.
        r.rankText = &F::Text(row, "rankText", {0, 0.5f}, {120, kRowHeight}, {30, 0}, 32, FontRole::Display);
        r.scoreText =
            &F::Text(row, "scoreText", {0, 0.5f}, {200, kRowHeight}, {170, 0}, 32, FontRole::Display);
        r.dateText = &F::Text(row, "dateText", {0, 0.5f}, {200, kRowHeight}, {350, 0}, 28, FontRole::Body,
                              UiColors::MUTED);
        // Rows are stored from the top down, so the index in rows is the place on the board less
        // one.
        board.rows.push_back(r);
    }
    board.emptyText =
        &F::Text(card, "emptyText", CENTER, {540, 60}, {0, 40}, 32, FontRole::Body, UiColors::MUTED);
    // Between the last row and the close button: the player's own place, or the offline line.
    board.ownText =
        &F::Text(card, "ownText", TOP, {320, 40}, {-115, -904}, 28, FontRole::Body, UiColors::MUTED);
    // Level with ownText: this button is 96 high from 876, the text 40 high from 904, and both are
    // centred 924 below the card's top.
    board.renameButton = &F::Pill(card, "renameButton", TOP, {240, 96}, {160, -876}, UiColors::ACCENT, 28);
    board.renameText = F::Caption(*board.renameButton);
    board.renameText->Object().SetName("renameText");
    // Under them, two lines at most: why the server refused a name.
    board.renameProblemText =
        &F::Text(card, "renameProblemText", TOP, {560, 76}, {0, -1000}, 26, FontRole::Body, UiColors::ACCENT);
    board.renameProblemText->wrap = true;
    board.closeButton = &F::Pill(card, "closeButton", BOTTOM, {300, 96}, {0, 60}, UiColors::ACCENT, 36);
    // A child of the host, not of screen, so it can be shown while the board itself is still
    // hidden. It takes no touches, so what lies under it stays usable.
    Image& connecting =
        F::Card(host, "connectingNotice", TOP, {420, 84}, {0, -150}, Color::FromBytes(30, 42, 68, 235));
    connecting.cornerRadius = 42;
    connecting.raycastTarget = false;
    F::Icon(connecting.Object(), "icon", {0, 0.5f}, 40, {40, 0}, Icons::TROPHY, UiColors::GOLD);
    board.connectingText = &F::Text(connecting.Object(), "connectingText", CENTER, {320, 84}, {30, 0}, 30,
                                    FontRole::Body, UiColors::WHITE);
    board.connectingNotice = &connecting.Object();
    board.closeText = F::Caption(*board.closeButton);
    board.closeText->Object().SetName("closeText");
}

void BuildShareNotice(SceneObject& canvas) {
    SceneObject& host = F::Fill(canvas, "ShareNotice").Object();
    auto& notice = host.AddComponent<ShareNotice>();
    Image& pill = F::Card(host, "notice", TOP, {520, 84}, {0, -150}, Color::FromBytes(30, 42, 68, 235));
    // Half of the height of 84, for fully rounded ends.
    pill.cornerRadius = 42;
    pill.shadow = 6;
    pill.raycastTarget = false;  // a notice never keeps a finger from what lies under it
    F::Icon(pill.Object(), "check", {0, 0.5f}, 40, {50, 0}, Icons::CHECK, UiColors::GOOD);
    notice.noticeText = &F::Text(pill.Object(), "noticeText", CENTER, {420, 84}, {20, 0}, 30, FontRole::Body,
                                 UiColors::WHITE);
    notice.notice = &pill.Object();
}

}  // namespace

// While a service's own screen is up it has the back key: a real ad or sign-in screen sits in
// front of the game, which never hears the key then.
class ShopScene::ServiceBackKey final : public FrameSystem {
public:
    // Only stores the reference. ShopScene's constructor passes itself here while still being
    // built, so nothing of it may be used yet.
    explicit ServiceBackKey(ShopScene& shop) : shop_(shop) {}
    void Step(float) override {
        // Looked up on each step and not kept, so the input service may be missing; the key is
        // then ignored.
        PointerInput* input = Services::Find<PointerInput>();
        if (!input || !input->BackPressed()) return;
        // One press closes one thing, the ad before the board. The board is asked through the
        // device's leaderboard_, also when the online service is the registered one.
        if (shop_.ads_.IsShowing())
            shop_.ads_.Skip();
        else if (shop_.leaderboard_.IsShowing())
            shop_.leaderboard_.CloseScreen();
        else
            return;
        // Reached only when a service used the press. Left set, the same press could also act on a
        // panel behind the closed screen; if neither service is showing, it stays set for others
        // to handle.
        input->ClearBack();
    }

private:
    ShopScene& shop_;
};

ShopScene::ShopScene(Scene& scene, const GameWorldOptions& options)
    : ads_(options.ads),
      leaderboard_(LeaderboardFile(options.dataDir)),
      backKey_(std::make_unique<ServiceBackKey>(*this)),
      showFrameRate_(options.showFrameRate) {
    // One object under two types: the interface for code that only plays videos, the concrete
    // simulator for code that needs more. The share sheet is registered the same way.
    Services::Set<IRewardedVideo>(&ads_);
    Services::Set<RewardedVideoSimulator>(&ads_);
    // Decides who answers for ILeaderboard: the online service if there is one, otherwise the
    // device's board. The device's board can be found as LeaderboardLocal in both cases.
    online_ = MakeOnlineLeaderboard(leaderboard_, options);
    if (online_) {
        Services::Set<ILeaderboard>(online_.get());
        Services::Set<LeaderboardOnline>(online_.get());
    } else {
        Services::Set<ILeaderboard>(&leaderboard_);
    }
    Services::Set<LeaderboardLocal>(&leaderboard_);
    Services::Set<TextEntry>(&textEntry_);
    Services::Set<IShareSheet>(&shareSheet_);
    Services::Set<ShareSheetLocal>(&shareSheet_);
    Services::Set<IClipboard>(&clipboard_);
    scene.AddSystem(FramePhase::Input, *backKey_);
    scene.AddSystem(FramePhase::Tweens, ads_);
    // The online service steps the device's board itself.
    if (online_)
        scene.AddSystem(FramePhase::Tweens, *online_);
    else
        scene.AddSystem(FramePhase::Tweens, leaderboard_);
    scene.AddSystem(FramePhase::Tweens, shareSheet_);
}

// Defined here, where ServiceBackKey is a complete type, because deleting it through a unique_ptr
// requires that.
ShopScene::~ShopScene() = default;

void ShopScene::Build(Scene& scene) {
    // Has to come before BuildPanels, which passes this pointer on to the coin shop.
    videoAds_ = &scene.CreateObject("RewardedVideoAds").AddComponent<RewardedVideoAds>();

    SceneObject& music = scene.CreateObject("BgMusic");
    // The source and its clip are in place before BgMusic joins the same object.
    music.AddComponent<AudioSource>().clip = AudioClip("music");
    music.AddComponent<BgMusic>();

    BuildPanels(Canvas::Create(scene, "ShopCanvas", kPanelsSortOrder).Object());

    // Within this canvas the later child draws on top: the share notice lowest, then the
    // leaderboard, then the video overlay over both.
    SceneObject& services = Canvas::Create(scene, "ServiceCanvas", kServicesSortOrder).Object();
    BuildShareNotice(services);
    BuildLeaderboardScreen(services);
    BuildVideoOverlay(services);

    BuildDiagnostics(Canvas::Create(scene, "DiagnosticsCanvas", kDiagnosticsSortOrder).Object());
}

void ShopScene::BuildDiagnostics(SceneObject& canvas) {
    // The warm-up label lies along the bottom edge, nearly transparent, for its half second;
    // wrapped, so its text (several thousand characters) makes many short lines, not one long one.
    Label& warmUp = F::Text(canvas, "TextCache", BOTTOM, {kCanvasWidth, 400}, {0, 0}, 28, FontRole::Body,
                            Color{1, 1, 1, 0.02f}, TextAlign::TopLeft);
    warmUp.wrap = true;
    warmUp.Object().AddComponent<TextCache>();
    // The text warm-up above is built in any case; whatever is added below this line exists only
    // when the frame rate option is on.
    if (!showFrameRate_) return;
    Label& fps = F::Text(canvas, "FPSCounter", {0, 1}, {220, 40}, {130, -30}, 28, FontRole::Body,
                         UiColors::WHITE, TextAlign::Left);
    fps.shadow = true;
    fps.Object().AddComponent<FPSCounter>().FPSText = &fps;
}

}  // namespace zentrak
