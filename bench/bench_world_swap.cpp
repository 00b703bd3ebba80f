// What watching a kept run costs the player: the time from the tap to the first frame of the
// watching world (the game's world torn down, its store saved, the watching world built and
// stepped once), and from back to the first frame of the game's world again, each against the
// game's own start (its world built and stepped once) in the same run, on a data folder that
// keeps one best run.
//   build/release/bench/bench_world_swap

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/bots/BotRuns.h"
#include "app/frontend/WorldSwap.h"
#include "platform/base/Services.h"
#include "replay/ReplayShelf.h"

namespace zentrak {
namespace {

const std::string kAssets = "assets";

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Swap(benchmark::State& state) {
    char folder[] = "/tmp/zentrak-swap-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (const Replay& run : BotRuns::Record(BotRuns::Bot::Autopilot, 3, 1, kAssets, 20))
        ReplayShelf(std::string(folder) + "/replays").Keep(run);
    GameWorldOptions options;
    options.assetsDir = kAssets;
    options.dataDir = folder;
    double launch = 0, toWatch = 0, toGame = 0;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        WorldSwap worlds(options, {});
        worlds.Start(worlds.MakeFirst());
        worlds.Step(1);
        launch += Since(start);
        for (int i = 0; i < 60; ++i) worlds.Step(1);  // home settles

        start = std::chrono::steady_clock::now();
        worlds.World().GetScene().Registry().Get<IReplayWatching>().WatchBestRun();
        worlds.EndFrame();
        worlds.Step(1);
        toWatch += Since(start);
        if (!worlds.Controls()) {
            state.SkipWithError("the best run was not shown");
            break;
        }

        worlds.Controls()->leave = true;
        start = std::chrono::steady_clock::now();
        worlds.EndFrame();
        worlds.Step(1);
        toGame += Since(start);
        ++n;
    }
    std::filesystem::remove_all(folder);
    if (n == 0) return;
    state.counters["launch_ms"] = launch / n;
    state.counters["to_watching_ms"] = toWatch / n;
    state.counters["back_to_game_ms"] = toGame / n;
    state.counters["to_watching_per_launch"] = toWatch / launch;
    state.counters["back_to_game_per_launch"] = toGame / launch;
}
BENCHMARK(Swap)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
