// Start-up: wall time from starting the process to its first frame on screen, for the game
// (zentrak --first-frame) and for a bare SDL program that opens a window and a renderer, clears
// and presents once (this binary with --bare). Both are run in turns in the same session, so
// they see the same display and the same disk cache; the ratio of the medians is printed last.
//
// Run with a display (or SDL_VIDEODRIVER=dummy): build/release/bench/bench_startup
// The game binary is taken from $ZENTRAK_BIN, else ../zentrak next to this program.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string self;

// The bare first frame: what any SDL game pays before it draws anything of its own.
int BareFirstFrame() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The same portrait size as the game's window: 90 % of the usable display height.
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    const int h = std::min(static_cast<int>(usable.h * 0.9), 1280), w = h * 720 / 1280;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 150, 70, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("first frame\n");
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Seconds from spawning the program to the line it prints after its first present.
double TimeToFirstFrame(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buf[256];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) {
            seen.append(buf, static_cast<size_t>(n));
            if (seen.find("first frame") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return seconds;
}

std::string GameBinary() {
    if (const char* env = std::getenv("ZENTRAK_BIN")) return env;
    return (std::filesystem::path(self).parent_path().parent_path() / "zentrak").string();
}

std::vector<double> gameTimes, bareTimes;

void Measure(benchmark::State& state, const std::vector<std::string>& argv, std::vector<double>& into) {
    for (auto _ : state) {
        const double s = TimeToFirstFrame(argv);
        if (s < 0) {
            state.SkipWithError(("could not run " + argv[0]).c_str());
            return;
        }
        into.push_back(s);
        state.SetIterationTime(s);
    }
}

void BM_GameFirstFrame(benchmark::State& state) {
    Measure(state, {GameBinary(), "--memory", "--first-frame"}, gameTimes);
}
void BM_BareSdlFirstFrame(benchmark::State& state) { Measure(state, {self, "--bare"}, bareTimes); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

int main(int argc, char** argv) {
    self = std::filesystem::absolute(argv[0]).string();
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return BareFirstFrame();
    // The repetitions of the two run interleaved, so both see the same conditions.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double game = Median(gameTimes), bare = Median(bareTimes);
    if (game > 0 && bare > 0)
        std::printf("first frame, median of %zu: game %.1f ms, bare SDL %.1f ms, ratio %.2f\n", gameTimes.size(),
                    game * 1000, bare * 1000, game / bare);
    return 0;
}
