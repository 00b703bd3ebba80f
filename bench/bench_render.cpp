// Cost of drawing one frame with SDL's software renderer into a 720 x 1280 image, headless:
// the home screen, the upgrade shop (the screen with the most widgets) and the play field in a
// run, each after the game has been driven there.
//
// Run: build/release/bench/bench_render

#include <benchmark/benchmark.h>

#include <functional>

#include "app/DemoScreenshot.h"
#include "app/GameWorld.h"
#include "core/GameController.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {
namespace {

void Frames(GameWorld& world, int n) {
    for (int i = 0; i < n; ++i) world.Tick();
}

// Taps a widget by name as a finger would: down and up over its rectangle.
void Tap(GameWorld& world, const char* name) {
    if (Button* b = Services::Get<UiSystem>().FindButton(name); b && b->Rect()) {
        const Vec2 c = b->Rect()->WorldRect().Center();
        world.Input().Push(0, PointerPhase::Down, c);
        world.Tick();
        world.Input().Push(0, PointerPhase::Up, c);
    }
    world.Tick();
}

// One game for all the benchmarks (the player data is one per process): each one drives it on
// from where the previous one left it, in the order they are registered.
GameWorld& World() {
    static GameWorld* world = [] {
        auto* w = new GameWorld();
        w->Build();
        Frames(*w, 90);
        return w;
    }();
    return *world;
}

void DrawLoop(benchmark::State& state, const std::function<void(GameWorld&)>& reach) {
    GameWorld& world = World();
    reach(world);
    static DemoScreenshot shot;
    shot.Draw(world);  // fonts opened and texts rendered once, as in the window after frame 1
    for (auto _ : state) {
        shot.Draw(world);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DrawHome(benchmark::State& state) {
    DrawLoop(state, [](GameWorld&) {});
}
BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond);

void BM_DrawUpgradeShop(benchmark::State& state) {
    DrawLoop(state, [](GameWorld& w) {
        Tap(w, "shopButton");
        Frames(w, 60);
    });
}
BENCHMARK(BM_DrawUpgradeShop)->Unit(benchmark::kMillisecond);

// A run: back home, then the finger holds the ball at its start place and the view climbs for
// two seconds.
void BM_DrawRun(benchmark::State& state) {
    DrawLoop(state, [](GameWorld& w) {
        w.Input().PressBack();
        Frames(w, 60);
        const Vec2 ball{360, 640 + 1.5f / 6.0f * 640};  // (0, -1.5) in a view 12 units high
        w.Input().Push(0, PointerPhase::Down, ball);
        for (int i = 0; i < 120; ++i) w.Tick();
    });
}
BENCHMARK(BM_DrawRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
