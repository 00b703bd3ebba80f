/*
 * Owns the reward, leaderboard, sharing and clipboard services, makes them findable by type in the
 * scene's registry, and builds the screens that present them. The constructor decides whether the
 * online or the device's board answers as ILeaderboard, and gives the scene the objects it must
 * step. Build comes later and makes the video-ads component before the panels, because the second
 * shop is handed a pointer to it. Back presses are taken in the input phase while an ad or the
 * leaderboard is showing.
 */
#include "app/world/ShopScene.h"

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
#include "screens/PanelLayout.h"
#include "shop/BgMusic.h"
#include "shop/BonusCoinPanel.h"
#include "shop/BonusPanel.h"
#include "shop/FPSCounter.h"
#include "shop/LeaderboardScreen.h"
#include "shop/RewardedVideoOverlay.h"
#include "shop/ShareNotice.h"
#include "shop/Shop2Panel.h"
#include "shop/ShopPanel.h"
#include "shop/TextCache.h"

namespace zentrak {
namespace {

// An empty folder gives an empty file name rather than "/leaderboard.txt", which would point at
// the root; a folder "save" gives "save/leaderboard.txt".
std::string LeaderboardFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/leaderboard.txt";
}

// Null tells the constructor to use the device's board alone. That is the result for an empty
// address, one that IsServerUrl rejects, a failed HTTP exchange, or a build without the HTTP
// client.
std::unique_ptr<LeaderboardOnline> MakeOnlineLeaderboard(LeaderboardLocal& local,
                                                         const GameWorldOptions& options) {
    if (options.serverUrl.empty()) return nullptr;
#ifdef ZENTRAK_HTTP_CLIENT
    if (!LeaderboardApi::IsServerUrl(options.serverUrl)) {
        Log::Write("Leaderboard: not a server address, the board stays on this device: " + options.serverUrl);
        return nullptr;
    }
    auto http = MakeHttpExchange(options.serverUrl);  // null (and why, logged): no module
    if (!http) return nullptr;
    // The online board works over local, so local must outlive it. ShopScene declares leaderboard_
    // before online_, and members are destroyed in reverse order, which keeps this true.
    auto online =
        std::make_unique<LeaderboardOnline>(local, std::make_unique<LeaderboardApi>(std::move(http)),
                                            options.serverUrl, options.dataDir, options.serverCallsInline);
    online->SetServerGuessed(options.serverGuessed);
    return online;
#else
    (void)local;
    Log::Write("Leaderboard: this build has no online leaderboard; the board stays on this device");
    return nullptr;
#endif
}

}  // namespace

// While a service's own screen is up it has the back key: a real ad or sign-in screen sits in
// front of the game, which never hears the key then.
class ShopScene::ServiceBackKey final : public FrameSystem {
public:
    ServiceBackKey(ShopScene& shop, const Services& services) : shop_(shop), services_(services) {}
    void Step(float) override {
        // Looked up at each step, so an input registered after this system was made is still
        // found; without one the step does nothing.
        PointerInput* input = services_.Find<PointerInput>();
        if (!input || !input->BackPressed()) return;
        // One press closes one screen, the ad before the leaderboard. With neither showing, the
        // press is left in place for the game's own screens.
        if (shop_.ads_.IsShowing())
            shop_.ads_.Skip();
        else if (shop_.leaderboard_.IsShowing())
            shop_.leaderboard_.CloseScreen();
        else
            return;
        // Reached only when a screen took the press; left set, the same press could also act on
        // the panel underneath.
        input->ClearBack();
    }

private:
    ShopScene& shop_;
    const Services& services_;
};

// The back-key object gets *this while members are still being built; that works because its
// constructor only stores the reference and uses no member of the shop.
ShopScene::ShopScene(Scene& scene, const GameWorldOptions& options)
    : ads_(options.ads),
      leaderboard_(LeaderboardFile(options.dataDir), scene.Registry().Find<IClock>()),
      shareSheet_(&scene.Registry()),
      backKey_(std::make_unique<ServiceBackKey>(*this, scene.Registry())),
      showFrameRate_(options.showFrameRate) {
    Services& services = scene.Registry();
    // One object under two types: a lookup by the interface and one by the simulator's own type
    // reach the same ad state.
    services.Set<IRewardedVideo>(&ads_);
    services.Set<RewardedVideoSimulator>(&ads_);
    online_ = MakeOnlineLeaderboard(leaderboard_, options);
    if (online_) {
        // ILeaderboard names the board that was chosen, while LeaderboardLocal below names the
        // device's board in both cases, so code that needs that one must ask for it by its own
        // type.
        services.Set<ILeaderboard>(online_.get());
        services.Set<LeaderboardOnline>(online_.get());
    } else {
        services.Set<ILeaderboard>(&leaderboard_);
    }
    services.Set<LeaderboardLocal>(&leaderboard_);
    services.Set<TextEntry>(&textEntry_);
    services.Set<IShareSheet>(&shareSheet_);
    services.Set<ShareSheetLocal>(&shareSheet_);
    services.Set<IClipboard>(&clipboard_);
    scene.AddSystem(FramePhase::Input, *backKey_);
    scene.AddSystem(FramePhase::Tweens, ads_);
    // The online service steps the device's board itself.
    if (online_)
        scene.AddSystem(FramePhase::Tweens, *online_);
    else
        scene.AddSystem(FramePhase::Tweens, leaderboard_);
    scene.AddSystem(FramePhase::Tweens, shareSheet_);
}

// Defined here because deleting backKey_ needs the full ServiceBackKey type, which the header only
// declares.
ShopScene::~ShopScene() = default;

void ShopScene::Build(Scene& scene) {
    // The component belongs to its scene object; videoAds_ only points at it and is null until
    // Build has run.
    videoAds_ = &scene.CreateObject("RewardedVideoAds").AddComponent<RewardedVideoAds>();

    SceneObject& music = scene.CreateObject("BgMusic");
    music.AddComponent<AudioSource>().clip = AudioClip("music");
    music.AddComponent<BgMusic>();

    // Draw order, bottom first: the shops, the bonus screen over home, the toast over all of them.
    SceneObject& panels = Canvas::Create(scene, "ShopCanvas", kPanelsSortOrder).Object();
    ShopPanel::Build(panels);
    Shop2Panel::Build(panels, videoAds_);
    BonusPanel::Build(panels);
    BonusCoinPanel::Build(panels);

    SceneObject& services = Canvas::Create(scene, "ServiceCanvas", kServicesSortOrder).Object();
    ShareNotice::Build(services);
    LeaderboardScreen::Build(services);
    RewardedVideoOverlay::Build(services);

    BuildDiagnostics(Canvas::Create(scene, "DiagnosticsCanvas", kDiagnosticsSortOrder).Object());
}

void ShopScene::BuildDiagnostics(SceneObject& canvas) {
    using namespace layout;
    // The warm-up label lies along the bottom edge, nearly transparent, for its half second;
    // wrapped, so its text (several thousand characters) makes many short lines, not one long one.
    Label& warmUp = F::Text(canvas, "TextCache", BOTTOM, {kCanvasWidth, 400}, {0, 0}, 28, FontRole::Body,
                            Color{1, 1, 1, 0.02f}, TextAlign::TopLeft);
    warmUp.wrap = true;
    warmUp.Object().AddComponent<TextCache>();
    // The warm-up label is made either way; the setting decides only about the frame-rate label.
    if (!showFrameRate_) return;
    Label& fps = F::Text(canvas, "FPSCounter", {0, 1}, {220, 40}, {130, -30}, 28, FontRole::Body,
                         UiColors::WHITE, TextAlign::Left);
    fps.shadow = true;
    fps.Object().AddComponent<FPSCounter>().FPSText = &fps;
}

}  // namespace zentrak
