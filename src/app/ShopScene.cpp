#include "app/ShopScene.h"

#include "app/ShopSceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/PointerInput.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shop/BgMusic.h"
#include "shop/FPSCounter.h"
#include "shop/LeaderboardScreen.h"
#include "shop/RewardedVideoAds.h"
#include "shop/RewardedVideoOverlay.h"
#include "shop/ShareNotice.h"
#include "shop/TextCache.h"

namespace zentrak {
namespace {

using Ui = ShopSceneUi;

// Canvas orders: the services' own screens lie over every game screen.
constexpr int kServiceCanvasOrder = 100;
constexpr int kDiagnosticsCanvasOrder = 110;

// Font Awesome 4.7 glyphs.
constexpr uint32_t kIconPlay = 0xF04B;
constexpr uint32_t kIconTrophy = 0xF091;
constexpr uint32_t kIconCheck = 0xF00C;

std::string LeaderboardFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/leaderboard.txt";
}

void BuildVideoOverlay(SceneObject& canvas) {
    SceneObject& host = Ui::Fill(canvas, "RewardedVideoOverlay");
    auto& overlay = host.AddComponent<RewardedVideoOverlay>();
    SceneObject& screen = Ui::Fill(host, "screen");
    Ui::Blocker(screen, 0.94f);
    overlay.screen = &screen;
    overlay.titleText =
        &Ui::Text(screen, "titleText", {0.5f, 1}, {600, 80}, {0, -220}, 48, Ui::kWhite, FontRole::Display);
    SceneObject& video = Ui::Node(screen, "video", {0.5f, 0.5f}, {600, 340}, {0, 120});
    Ui::Shape(video, ImageShape::RoundedRect, Color::FromBytes(0x2A, 0x36, 0x52), 20);
    Ui::Icon(video, "play", {0.5f, 0.5f}, 140, {0, 0}, kIconPlay, Ui::kWhite);
    overlay.countdownText =
        &Ui::Text(screen, "countdownText", {0.5f, 0.5f}, {600, 60}, {0, -110}, 36, Ui::kWhite);
    SceneObject& track = Ui::Node(screen, "progress", {0.5f, 0.5f}, {600, 16}, {0, -180});
    Ui::Shape(track, ImageShape::RoundedRect, Color{1, 1, 1, 0.2f}, 8);
    SceneObject& bar = Ui::Fill(track, "bar");
    Ui::Shape(bar, ImageShape::RoundedRect, Ui::kGold, 8);
    overlay.progressBar = bar.GetComponent<RectTransform>();
    overlay.closeButton = &Ui::Pill(screen, "closeButton", {0.5f, 0}, {320, 96}, {0, 200}, Ui::kAccent,
                                    "closeText", &overlay.closeText);
}

void BuildLeaderboardScreen(SceneObject& canvas) {
    SceneObject& host = Ui::Fill(canvas, "LeaderboardScreen");
    auto& board = host.AddComponent<LeaderboardScreen>();
    SceneObject& screen = Ui::Fill(host, "screen");
    Ui::Blocker(screen, 0.6f);
    board.screen = &screen;
    SceneObject& card = Ui::Card(screen, "card", {620, 1000});
    Ui::Icon(card, "trophy", {0.5f, 1}, 90, {0, -70}, kIconTrophy, Ui::kGold);
    board.titleText =
        &Ui::Text(card, "titleText", {0.5f, 1}, {560, 64}, {0, -150}, 44, Ui::kNavy, FontRole::Display);
    board.rankHeader = &Ui::Text(card, "rankHeader", {0, 1}, {120, 44}, {110, -220}, 28, Ui::kMuted);
    board.scoreHeader = &Ui::Text(card, "scoreHeader", {0, 1}, {200, 44}, {290, -220}, 28, Ui::kMuted);
    constexpr float kRowHeight = 58;
    for (size_t i = 0; i < LeaderboardLocal::kMaxEntries; ++i) {
        SceneObject& row = Ui::Node(card, "row" + std::to_string(i + 1), {0.5f, 1}, {560, kRowHeight},
                                    {0, -280 - kRowHeight * static_cast<float>(i)});
        if (i % 2 == 0) Ui::Shape(row, ImageShape::RoundedRect, Color::FromBytes(0xEE, 0xF1, 0xF6), 12);
        LeaderboardScreen::Row r;
        r.row = &row;
        r.rankText = &Ui::Text(row, "rankText", {0, 0.5f}, {120, kRowHeight}, {80, 0}, 32, Ui::kNavy,
                               FontRole::Display);
        r.scoreText = &Ui::Text(row, "scoreText", {0, 0.5f}, {200, kRowHeight}, {260, 0}, 32, Ui::kNavy,
                                FontRole::Display);
        r.dateText = &Ui::Text(row, "dateText", {1, 0.5f}, {200, kRowHeight}, {-120, 0}, 28, Ui::kMuted);
        board.rows.push_back(r);
    }
    board.emptyText = &Ui::Text(card, "emptyText", {0.5f, 0.5f}, {540, 60}, {0, 40}, 32, Ui::kMuted);
    board.closeButton = &Ui::Pill(card, "closeButton", {0.5f, 0}, {300, 92}, {0, 80}, Ui::kAccent,
                                  "closeText", &board.closeText);
}

void BuildShareNotice(SceneObject& canvas) {
    SceneObject& host = Ui::Fill(canvas, "ShareNotice");
    auto& notice = host.AddComponent<ShareNotice>();
    SceneObject& pill = Ui::Node(host, "notice", {0.5f, 1}, {520, 84}, {0, -150});
    Ui::Shape(pill, ImageShape::RoundedRect, Color{0x1E / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f, 0.92f}, 42, 6)
        .raycastTarget = false;
    Ui::Icon(pill, "check", {0, 0.5f}, 40, {50, 0}, kIconCheck, Ui::kGreen);
    notice.noticeText = &Ui::Text(pill, "noticeText", {0.5f, 0.5f}, {420, 84}, {20, 0}, 30, Ui::kWhite);
    notice.notice = &pill;
}

}  // namespace

// While a service's own screen is up it has the back key: a real ad or sign-in screen sits in
// front of the game, which never hears the key then.
class ShopScene::ServiceBackKey final : public FrameSystem {
public:
    explicit ServiceBackKey(ShopScene& shop) : shop_(shop) {}
    void Step(float) override {
        PointerInput* input = Services::Find<PointerInput>();
        if (!input || !input->BackPressed()) return;
        if (shop_.ads_.IsShowing())
            shop_.ads_.Skip();
        else if (shop_.leaderboard_.IsShowing())
            shop_.leaderboard_.CloseScreen();
        else
            return;
        input->ClearBack();
    }

private:
    ShopScene& shop_;
};

ShopScene::ShopScene(Scene& scene, RewardedVideoMode ads, const std::string& dataDir)
    : ads_(ads), leaderboard_(LeaderboardFile(dataDir)), backKey_(std::make_unique<ServiceBackKey>(*this)) {
    Services::Set<IRewardedVideo>(&ads_);
    Services::Set<RewardedVideoSimulator>(&ads_);
    Services::Set<ILeaderboard>(&leaderboard_);
    Services::Set<LeaderboardLocal>(&leaderboard_);
    Services::Set<IShareSheet>(&shareSheet_);
    Services::Set<ShareSheetLocal>(&shareSheet_);
    Services::Set<IClipboard>(&clipboard_);
    scene.AddSystem(FramePhase::Input, *backKey_);
    scene.AddSystem(FramePhase::Tweens, ads_);
    scene.AddSystem(FramePhase::Tweens, leaderboard_);
    scene.AddSystem(FramePhase::Tweens, shareSheet_);
}

ShopScene::~ShopScene() = default;

void ShopScene::Build(Scene& scene) {
    videoAds_ = &scene.CreateObject("RewardedVideoAds").AddComponent<RewardedVideoAds>();

    SceneObject& music = scene.CreateObject("BgMusic");
    music.AddComponent<AudioSource>().clip = AudioClip("music");
    music.AddComponent<BgMusic>();

    SceneObject& services = Canvas::Create(scene, "ServiceCanvas", kServiceCanvasOrder).Object();
    BuildShareNotice(services);
    BuildLeaderboardScreen(services);
    BuildVideoOverlay(services);

    BuildDiagnostics(scene);
}

void ShopScene::BuildDiagnostics(Scene& scene) {
    SceneObject& canvas = Canvas::Create(scene, "DiagnosticsCanvas", kDiagnosticsCanvasOrder).Object();
    // The warm-up label lies along the bottom edge, nearly transparent, for its half second;
    // wrapped, so its text (several thousand characters) makes many short lines, not one long one.
    Label& warmUp = Ui::Text(canvas, "TextCache", {0.5f, 0}, {kCanvasWidth, 400}, {0, 0}, 28,
                             Color{1, 1, 1, 0.02f}, FontRole::Body, TextAlign::TopLeft);
    warmUp.wrap = true;
    warmUp.Object().AddComponent<TextCache>();
    if (showFrameRate) {
        Label& fps = Ui::Text(canvas, "FPSCounter", {0, 1}, {220, 40}, {130, -30}, 28, Ui::kWhite,
                              FontRole::Body, TextAlign::Left);
        fps.shadow = true;
        fps.Object().AddComponent<FPSCounter>().FPSText = &fps;
    }
}

}  // namespace zentrak
