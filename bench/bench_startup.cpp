// Start-up: wall time from starting the process to its first frame on screen, for the game
// (zentrak --first-frame) and for the bare SDL program built with it (bare_sdl: a window and a
// renderer, cleared and presented once), on the display of $DISPLAY (Xvfb: no GPU; the bare
// program takes Mesa's software GL, the game draws into the window's memory; then both the same
// way) and on SDL's dummy video driver. All run in turns, so each pair sees the same machine load
// and disk cache; the ratio of the medians is printed per case.
//
// Run: DISPLAY=:99 SDL_AUDIODRIVER=dummy build/release/bench/bench_startup
// (without DISPLAY only the dummy driver is measured)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

std::string game, bare;
std::map<std::string, std::vector<double>> times;  // by benchmark name

void Measure(benchmark::State& state, const std::string& key, const std::vector<std::string>& argv,
             const std::vector<std::string>& env) {
    for (auto _ : state) {
        const bench::ChildRun run = bench::Run(argv, env);
        if (run.firstFrame < 0) {
            state.SkipWithError(("no first frame from " + argv[0]).c_str());
            return;
        }
        times[key].push_back(run.firstFrame);
        state.SetIterationTime(run.firstFrame);
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    game = bench::Sibling(argv[0], "zentrak");
    bare = bench::Sibling(argv[0], "bare_sdl");
    // Each program on the renderer it picks itself (without a GPU the game draws into the
    // window's memory, the bare program takes SDL's GL), and on X both drawing the same way.
    struct Case {
        std::string name;
        std::vector<std::string> gameEnv, bareEnv;
    };
    std::vector<Case> cases;
    if (std::getenv("DISPLAY")) {
        const std::string x11 = "SDL_VIDEODRIVER=x11";
        cases.push_back({"x11", {x11}, {x11}});
        cases.push_back({"x11, both in window memory",
                         {x11},
                         {x11, "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"}});
        cases.push_back({"x11, both on SDL's GL", {x11, "SDL_RENDER_DRIVER=opengl"}, {x11}});
    }
    cases.push_back({"dummy", {"SDL_VIDEODRIVER=dummy"}, {"SDL_VIDEODRIVER=dummy"}});
    for (const Case& c : cases) {
        for (const bool isGame : {false, true}) {
            const std::string key = (isGame ? "game/" : "bare/") + c.name;
            const std::vector<std::string> args =
                isGame ? std::vector<std::string>{game, "--memory", "--first-frame"}
                       : std::vector<std::string>{bare};
            benchmark::RegisterBenchmark(key.c_str(),
                                         [key, args, env = isGame ? c.gameEnv : c.bareEnv](
                                             benchmark::State& s) { Measure(s, key, args, env); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->Repetitions(5);
        }
    }
    // The repetitions run interleaved, so every program sees the same conditions.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Case& c : cases) {
        const double g = Median(times["game/" + c.name]), b = Median(times["bare/" + c.name]);
        if (g > 0 && b > 0)
            std::printf("first frame (%s), median of %zu: game %.1f ms, bare SDL %.1f ms, ratio %.2f\n",
                        c.name.c_str(), times["game/" + c.name].size(), g * 1000, b * 1000, g / b);
    }
    return 0;
}
