// Replays: their size per minute of play (autopilot and the human-like player) and the time a
// re-play takes (zentrak-replay's work, the online board's verification) as a share of the play
// time it re-plays, against the same run played live headless (the whole world, screens and bot).
//   build/release/bench/bench_replay

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/bots/BotRuns.h"
#include "playfield/LevelPieceLoader.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWorld.h"

namespace zentrak {
namespace {

const std::string kAssets = "assets";

void Sizes(benchmark::State& state) {
    const auto bot = state.range(0) == 0 ? BotRuns::Bot::Autopilot : BotRuns::Bot::Human;
    size_t bytes = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        bytes = 0;
        steps = 0;
        for (uint32_t seed = 1; seed <= 5; ++seed)
            for (const Replay& r : BotRuns::Record(bot, seed, 1, kAssets, 60)) {
                bytes += ReplayFile::Encode(r).size();
                steps += r.outcome.steps;
            }
    }
    const double minutes = static_cast<double>(steps) / 3600.0;
    state.counters["bytes_per_minute"] = static_cast<double>(bytes) / minutes;
    state.counters["minutes"] = minutes;
}
BENCHMARK(Sizes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->ArgNames({"human"});

// One recorded run of about a minute, re-played; its live play is timed when it is recorded.
void Verify(benchmark::State& state) {
    const auto bot = state.range(0) == 0 ? BotRuns::Bot::Autopilot : BotRuns::Bot::Human;
    const auto liveStart = std::chrono::steady_clock::now();
    const std::vector<Replay> runs = BotRuns::Record(bot, 3, 1, kAssets, 60);
    const double live = std::chrono::duration<double>(std::chrono::steady_clock::now() - liveStart).count();
    if (runs.empty()) {
        state.SkipWithError("no run recorded");
        return;
    }
    const LevelPieceSet pieces = LevelPieceLoader::LoadDirectory(kAssets + "/levels");
    bool same = true;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ReplayWorld world(pieces, runs[0]);
        same = world.Run().same && same;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double played = runs[0].outcome.steps / 60.0;
    state.counters["play_s"] = played;
    state.counters["share_of_play_pct"] = 100 * seconds / played;
    state.counters["vs_live_headless"] = seconds / live;
    state.counters["same"] = same ? 1 : 0;
}
BENCHMARK(Verify)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->ArgNames({"human"});

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
