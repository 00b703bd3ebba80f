// A crowded level piece: laying a chain of pieces with many coins each and tearing it down again.
// Each coin is an object with a collider and a tween, so the cost of adding and removing one must
// not grow with the number of others; the figure is the time for 4× the coins over the time for
// the baseline (4.0 when the cost per coin stays the same).
//
//     build/release/bench/bench_crowded_piece

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/world/PlayfieldRig.h"
#include "core/GameController.h"
#include "platform/sdl/SdlAssetsFolder.h"
#include "playfield/LevelPieceLoader.h"

namespace zentrak {
namespace {

// A straight line piece with `coins` coins in rows of ten, half a unit apart each way (the piece
// grows taller with more coins, so that every coin has as many neighbours), made in code: the
// loader refuses pieces this crowded, but the scene, physics and tweens must not slow down by the
// square either.
LevelPieceRef CrowdedPiece(int coins) {
    auto piece = std::make_shared<LevelPiece>();
    piece->name = "crowded";
    const float top = 1.0f + 0.5f * static_cast<float>(coins / 10 + 1);
    piece->lines = {{{0, 0}, {0, top}}};
    for (int i = 0; i < coins; ++i)
        piece->coins.push_back(
            {{-2.25f + 0.5f * static_cast<float>(i % 10), 0.5f + 0.5f * static_cast<float>(i / 10)}, true});
    return piece;
}

// Seconds to lay the first chain (start piece and three crowded ones), build it afresh three times
// (as a continue does: the old chain goes, a new one is laid in the same frame) and tear it down.
double LayAndTearDown(const LevelPieceRef& start, const LevelPieceRef& piece) {
    const auto t0 = std::chrono::steady_clock::now();
    {
        LevelPieceSet set;
        set.start = start;
        for (int i = 0; i < 8; ++i) set.lines.push_back(piece);
        PlayfieldRig rig(set, 1);
        rig.Tick();
        rig.Tick();
        for (int i = 0; i < 3; ++i) {
            rig.Hub().GameContinue();
            rig.Tick();
            rig.Tick();
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CrowdedPiece(benchmark::State& state) {
    const LevelPieceRef start =
        LevelPieceLoader::LoadDirectory(SdlAssetsFolder::Find(std::nullopt).dir + "/levels").start;
    const int coins = static_cast<int>(state.range(0));
    const LevelPieceRef base = CrowdedPiece(coins), crowded = CrowdedPiece(4 * coins);
    for (auto _ : state) {
        const double baseSeconds = LayAndTearDown(start, base);
        const double crowdedSeconds = LayAndTearDown(start, crowded);
        state.counters["coins"] = coins;
        state.counters["base_ms"] = baseSeconds * 1000;
        state.counters["4x_coins_ms"] = crowdedSeconds * 1000;
        state.counters["ratio"] = crowdedSeconds / baseSeconds;
    }
}
BENCHMARK(BM_CrowdedPiece)->Arg(625)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
