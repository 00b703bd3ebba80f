#include "app/demo/Demo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bots/Autopilot.h"
#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

namespace {

// What the hub has said since the demo last looked (the raise observer is a plain function).
struct Heard {
    bool ready = false;   // the ball waits for a touch (OnGameReady / OnGameResume)
    bool over = false;    // the ball was lost
    bool offer = false;   // a continue offer is shown
    bool result = false;  // the result screen is shown
    bool bonus = false;   // the bonus screen opened over home
    int lastScore = 0;
};
Heard heard;

void OnRaise(const char* event, const char* payload) {
    if (!std::strcmp(event, "OnGameReady") || !std::strcmp(event, "OnGameResume")) heard.ready = true;
    if (!std::strcmp(event, "OnGameOver")) heard.over = true;
    if (!std::strcmp(event, "OnGameContinueCoin") || !std::strcmp(event, "OnGameContinueVideo"))
        heard.offer = true;
    if (!std::strcmp(event, "OnGameResult")) heard.result = true;
    if (!std::strcmp(event, "OnGameBonus")) heard.bonus = true;
    if (!std::strcmp(event, "OnGameResume")) heard.bonus = false;
    if (!std::strcmp(event, "OnBestScore")) heard.lastScore = std::atoi(payload);
}

class DemoPlayer {
public:
    DemoPlayer(GameWorld& world, const DemoOptions& options)
        : world_(world), dir_(options.dir), seed_(options.seed), atScreen_(options.atScreen) {}

    void Frames(int n) {
        for (int i = 0; i < n && frame_ < kMaxFrames; ++i, ++frame_) world_.Tick();
    }

    void Shot(const char* name) {
        if (atScreen_) {
            const std::string screen(name);
            atScreen_(screen.substr(0, screen.rfind('.')), world_, shooter_);
            ++shots_;
            return;
        }
        const std::string path = (std::filesystem::path(dir_) / name).string();
        std::string why;
        if (shooter_.Take(world_, path, &why)) {
            std::printf("  screenshot %s\n", path.c_str());
            ++shots_;
        } else {
            std::fprintf(stderr, "zentrak: cannot write screenshot %s: %s\n", path.c_str(), why.c_str());
            ++failures_;
        }
    }

    // Back home from the result: a bonus offer that opens over home is closed with its button
    // (the back key would reach the home screen too and ask to quit).
    void BackHome() {
        heard.ready = false;
        heard.bonus = false;
        BackUntil([] { return heard.ready || heard.bonus; });
        if (heard.bonus) CloseBonus();
        WaitFor([] { return heard.ready; }, 120);
    }

    void CloseBonus() {
        WaitFor([] { return false; }, 50);  // it springs open first
        for (int i = 0; i < 5 && heard.bonus; ++i) {
            Tap("BonusPanel/closeButton");
            WaitFor([] { return !heard.bonus; }, 30);
        }
    }

    // Taps a button by name as a finger would; false when it is not on screen.
    bool Tap(const char* name) {
        Button* b = world_.Ui().FindButton(name);
        if (!b || !b->Rect() || !b->IsActiveAndEnabled()) return false;
        const Vec2 c = b->Rect()->WorldRect().Center();
        world_.Input().Push(1, PointerPhase::Down, c);
        Frames(1);
        world_.Input().Push(1, PointerPhase::Up, c);
        Frames(1);
        return true;
    }

    void Back() {
        world_.Input().PressBack();
        Frames(1);
    }

    // Presses the back key every half second until done (a screen ignores it while it moves).
    template <class Pred>
    bool BackUntil(Pred done, int tries = 8) {
        for (int i = 0; i < tries && !done(); ++i) {
            Back();
            WaitFor(done, 30);
        }
        return done();
    }

    template <class Pred>
    bool WaitFor(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }

    bool HasBall() const { return world_.GetScene().FindWithTag("Player") != nullptr; }

    // One run from the ready ball to the result screen, played by the autopilot; the first
    // continue offer is shot and declined. Returns the run's score.
    int PlayRun(bool shootRun, bool& shotOffer) {
        heard.ready = heard.over = heard.offer = heard.result = false;
        world_.Playfield().SetAutopilot(true, world_.Input(), seed_);
        int played = 0;
        while (!heard.over && frame_ < kMaxFrames) {
            Frames(1);
            if (shootRun && ++played == 360) Shot("run.png");
        }
        // The screens after the loss are the demo's to drive.
        world_.Playfield().SetAutopilot(false, world_.Input(), seed_);
        Frames(1);
        WaitFor([] { return heard.offer || heard.result; }, 120);
        if (heard.offer) {
            Frames(110);  // the offer waits a moment, then slides in
            if (!shotOffer) {
                Shot("continue.png");
                shotOffer = true;
            }
            BackUntil([] { return heard.result; });  // declined: the result follows
        }
        const int score = heard.lastScore;
        Frames(150);  // the result slides in and counts up
        return score;
    }

    int Shots() const { return shots_; }
    int Failures() const { return failures_; }
    int64_t Frame() const { return frame_; }

private:
    static constexpr int64_t kMaxFrames = 60 * 60 * 20;  // a safety bound: twenty minutes of play

    GameWorld& world_;
    std::string dir_;
    uint32_t seed_;
    const decltype(DemoOptions::atScreen)& atScreen_;
    DemoScreenshot shooter_;
    int64_t frame_ = 0;
    int shots_ = 0;
    int failures_ = 0;
};

}  // namespace

int Demo::Run(const DemoOptions& options) {
    // Only the folder itself is made: a mistyped path must not leave a tree of folders behind.
    std::error_code ec;
    if (!options.atScreen) std::filesystem::create_directory(options.dir, ec);
    if (ec) {
        std::fprintf(stderr, "zentrak: cannot make %s: %s\n", options.dir.c_str(), ec.message().c_str());
        return 1;
    }
    GameWorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.systemLanguage = options.language;
    worldOptions.assetsDir = options.assetsDir;
    GameWorld world(worldOptions);
    heard = {};
    world.Hub().SetRaiseObserver(&OnRaise);
    world.Build();

    DemoPlayer player(world, options);
    world.Playfield().SetAutopilot(true, world.Input(), options.seed);
    world.Playfield().SetAutopilot(false, world.Input(), options.seed);
    std::printf("Zentrak demo: %d runs, screenshots in %s\n", options.runs, options.dir.c_str());
    player.WaitFor([] { return heard.ready; }, 240);
    player.Frames(30);
    player.Shot("home.png");

    std::vector<int> scores;
    bool shotOffer = false;
    if (!player.HasBall()) std::printf("  (no ball in this build: runs skipped)\n");
    // Each run ends on purpose after a different while, so the runs differ and the first is long
    // enough for a continue offer.
    const float limits[] = {25.0f, 9.0f, 40.0f};
    for (int run = 0; run < options.runs && player.HasBall(); ++run) {
        if (Autopilot* pilot = world.Playfield().GetAutopilot()) pilot->SetRunLimit(limits[run % 3]);
        player.WaitFor([] { return heard.ready; }, 600);
        player.Frames(20);
        const int score = player.PlayRun(run == 0, shotOffer);
        scores.push_back(score);
        std::printf("  run %d: score %d\n", run + 1, score);
        if (run == 0) player.Shot("result.png");
        player.BackHome();
        player.Frames(30);
    }

    // The screens opened from home.
    const struct {
        const char* button;
        const char* file;
    } screens[] = {{"shopButton", "shop.png"}, {"shop2Button", "coinshop.png"}, {"bonusButton", "bonus.png"}};
    for (const auto& s : screens) {
        player.Frames(30);
        if (!player.Tap(s.button)) {
            std::printf("  %s not found\n", s.button);
            continue;
        }
        player.Frames(60);
        player.Shot(s.file);
        if (heard.bonus) {
            player.CloseBonus();
        } else {
            player.BackHome();
        }
    }

    world.Hub().SetRaiseObserver(nullptr);
    int best = 0;
    for (int s : scores) best = std::max(best, s);
    std::printf(
        "Summary: %zu runs, best score %d, coins %d, %lld frames (%.1f s of game time), %d screenshots\n",
        scores.size(), best, world.Data().GetTotalCoin(), static_cast<long long>(player.Frame()),
        static_cast<double>(player.Frame()) / 60.0, player.Shots());
    return player.Failures() == 0 ? 0 : 1;
}

}  // namespace zentrak
