// Steady play: the autopilot holds the ball and the pieces recycle. Counts heap allocations per
// frame with a counting operator new, and times the frame (the game's tick, and the autopilot's
// steering apart from it) over 100,000 frames after a warm-up. An allocation there is most often
// the level's list of laid pieces growing once, when a piece is laid for the first time after
// the warm-up (a laid piece stays in the list; there are 33): with a warm-up of 120,000 frames
// every piece has been laid and the count is 0.
//
//     build/release/bench/bench_playfield

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/world/GameWorld.h"
#include "app/world/PlayfieldRig.h"
#include "app/world/PlayfieldScene.h"
#include "platform/sdl/SdlAssetsFolder.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"

// The replacements pair malloc with free, which GCC cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zentrak {
namespace {

constexpr int kWarmup = 20'000;
constexpr int kFrames = 100'000;

double Median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}
double Percentile99(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() * 99 / 100, v.end());
    return v[v.size() * 99 / 100];
}

void Report(benchmark::State& state, long long allocs, std::vector<double>& frame, int losses, float height) {
    state.counters["frames"] = kFrames;
    state.counters["allocs"] = static_cast<double>(allocs);
    state.counters["median_us"] = Median(frame);
    state.counters["p99_us"] = Percentile99(frame);
    state.counters["losses"] = losses;
    state.counters["ball_y"] = height;
}

// The play field alone (pieces, ball, camera, physics, touches, tweens): the game's frame, with
// the autopilot's steering timed apart. Plenty of items: one long run, never a loss.
void BM_SteadyPlayPlayfield(benchmark::State& state) {
    for (auto _ : state) {
        LevelPieceSet pieces =
            LevelPieceLoader::LoadDirectory(SdlAssetsFolder::Find(std::nullopt).dir + "/levels");
        PlayfieldRig rig(std::move(pieces), 3, 999, 999);
        for (int i = 0; i < kWarmup; ++i) rig.Tick();
        std::vector<double> frame, steer;
        frame.reserve(kFrames);
        steer.reserve(kFrames);
        const long long before = allocations.load();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            rig.Drive();
            const auto t1 = std::chrono::steady_clock::now();
            rig.Step();
            const auto t2 = std::chrono::steady_clock::now();
            steer.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            frame.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        const long long allocs = allocations.load() - before;
        const Autopilot& bot = *rig.Playfield().GetAutopilot();
        Report(state, allocs, frame, bot.GetStats().losses,
               rig.Playfield().GetPlayer()->Object().Position().y);
        state.counters["autopilot_median_us"] = Median(steer);
    }
}
BENCHMARK(BM_SteadyPlayPlayfield)->Iterations(1)->Unit(benchmark::kSecond);

// The whole game with its screens, HUD and music; the frame includes the autopilot's steering.
void BM_SteadyPlayGame(benchmark::State& state) {
    for (auto _ : state) {
        GameWorld world;
        world.Store().SetInt("shield_item", 999);
        world.Store().SetInt("wing_item", 999);
        world.Store().SetString("bonus_end_time", "2099-01-01 00:00:00");
        world.Build();
        world.Playfield().SetAutopilot(true, world.Input(), 3);
        for (int i = 0; i < kWarmup; ++i) world.Tick();
        std::vector<double> frame;
        frame.reserve(kFrames);
        const long long before = allocations.load();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Tick();
            frame.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        const long long allocs = allocations.load() - before;
        const Autopilot& bot = *world.Playfield().GetAutopilot();
        Report(state, allocs, frame, bot.GetStats().losses,
               world.Playfield().GetPlayer()->Object().Position().y);
    }
}
BENCHMARK(BM_SteadyPlayGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
