// Cost of drawing one frame with SDL's software renderer into a 720 x 1280 image, headless, for
// every screen of the demo (home, a run, the continue offer, the result, both shops, the bonus
// screen) and for the busiest frame of half a minute of autoplay. Each benchmark times its frame
// and, in turns with it, three baselines on the same target: an opaque copy of a full-canvas
// texture of the target's own format (x_opaque: the cheapest frame a 2D renderer can draw), a
// memset of the canvas (x_memset: the floor, the memory traffic alone), and a blended copy of a
// full-canvas ARGB8888 texture (x_blend: SDL converts between the two formats as it blends).
// Each ratio is of the medians, measured in the same run, so it holds on a loaded machine too.
//
// The screens are reached by the demo's own script: each benchmark runs while the demo stands
// on its screen. Run: build/release/bench/bench_render [--benchmark_filter=home]
// With --dump=DIR it also writes each screen it times as DIR/NAME.png and a hash of every frame
// of the autoplay it searches (the busiest among them) to DIR/autoplay.txt: two builds that draw
// the same bytes give the same files.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "platform/base/Fnv64.h"
#include "platform/base/Math.h"
#include "platform/draw/Painter.h"
#include "platform/sdl/OffscreenTarget.h"

namespace zentrak {
namespace {

// Where the benchmark being run draws from.
GameWorld* world = nullptr;
DemoScreenshot* drawer = nullptr;
std::string screenName;
std::string dumpDir;  // --dump: where the drawn frames go; empty: nowhere

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// One frame drawn and flushed to the target's pixels.
double TimeFrame(GameWorld& w, DemoScreenshot& d) {
    const auto t0 = std::chrono::steady_clock::now();
    d.Draw(w);
    SDL_RenderFlush(d.Target().Renderer());
    return Seconds(std::chrono::steady_clock::now() - t0);
}

// The hash of the target's pixels, row by row (the pitch's padding left out).
uint64_t HashOf(const SDL_Surface* s) {
    Fnv64 h;
    for (int y = 0; y < s->h; ++y)
        h.Bytes(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
    return h.Value();
}

double TimeOf(SDL_Renderer* renderer, SDL_Texture* texture) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    return Seconds(std::chrono::steady_clock::now() - t0);
}

// The baselines: full-canvas textures copied onto the target, and the target's pixels set.
class Baselines {
public:
    explicit Baselines(SDL_Renderer* r, SDL_Surface* target) : renderer_(r), target_(target) {
        std::vector<Uint32> pixels(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, 0x80406080u);
        blended_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kCanvasWidth,
                                     kCanvasHeight);
        SDL_UpdateTexture(blended_, nullptr, pixels.data(), kCanvasWidth * 4);
        SDL_SetTextureBlendMode(blended_, SDL_BLENDMODE_BLEND);
        opaque_ = SDL_CreateTexture(r, target->format->format, SDL_TEXTUREACCESS_STATIC, kCanvasWidth,
                                    kCanvasHeight);
        SDL_UpdateTexture(opaque_, nullptr, pixels.data(), kCanvasWidth * 4);
        SDL_SetTextureBlendMode(opaque_, SDL_BLENDMODE_NONE);
    }
    ~Baselines() {
        SDL_DestroyTexture(blended_);
        SDL_DestroyTexture(opaque_);
    }
    double Blended() { return TimeOf(renderer_, blended_); }
    double Opaque() { return TimeOf(renderer_, opaque_); }
    double Memset() {
        const auto t0 = std::chrono::steady_clock::now();
        std::memset(target_->pixels, ++fill_,
                    static_cast<size_t>(target_->pitch) * static_cast<size_t>(target_->h));
        benchmark::ClobberMemory();
        return Seconds(std::chrono::steady_clock::now() - t0);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    SDL_Texture* blended_;
    SDL_Texture* opaque_;
    unsigned char fill_ = 0;
};

void BM_Draw(benchmark::State& state) {
    if (!world || !drawer) {
        state.SkipWithError("not on its screen");
        return;
    }
    Baselines base(drawer->Target().Renderer(), drawer->Target().Surface());
    TimeFrame(*world, *drawer);  // fonts opened and texts rendered once, as in the window after frame 1
    if (!dumpDir.empty() && !screenName.empty())
        drawer->Target().SavePng(dumpDir + "/" + screenName + ".png");
    std::vector<double> frames, blended, opaque, memsets;
    for (auto _ : state) {
        const double s = TimeFrame(*world, *drawer);
        state.SetIterationTime(s);
        frames.push_back(s);
        opaque.push_back(base.Opaque());
        memsets.push_back(base.Memset());
        blended.push_back(base.Blended());
    }
    const double frame = Median(frames), o = Median(opaque), m = Median(memsets), b = Median(blended);
    state.counters["frame_ms"] = frame * 1000;
    state.counters["opaque_ms"] = o * 1000;
    state.counters["x_opaque"] = frame / o;
    state.counters["x_memset"] = frame / m;
    state.counters["x_blend"] = frame / b;
    // What the texture caches hold on this screen (pixels, MiB).
    state.counters["shapes_MiB"] = static_cast<double>(drawer->GetPainter().Shapes().Bytes()) / 1048576.0;
    state.counters["texts_MiB"] = static_cast<double>(drawer->GetPainter().Texts().Bytes()) / 1048576.0;
}

// The frame of half a minute of autoplay that takes longest to draw, found by drawing every frame
// four times (the first makes its texts) and taking the least of the last three (a single sample
// is as much the machine's noise as the frame's work), then reached again by a second world with
// the same seed (a headless game is repeatable).
void BM_DrawBusiestAutoplayFrame(benchmark::State& state) {
    constexpr int kFrames = 1800;
    auto start = [](GameWorld& w) {
        w.Store().SetString("bonus_end_time", "2099-01-01 00:00:00");  // no bonus screen in the way
        w.Build();
        w.Playfield().SetAutopilot(true, w.Input(), 3);
    };
    int busiest = 0;
    {
        GameWorld scout;
        start(scout);
        DemoScreenshot d;
        std::ofstream hashes;
        if (!dumpDir.empty()) hashes.open(dumpDir + "/autoplay.txt");
        double worst = 0;
        for (int i = 0; i < kFrames; ++i) {
            scout.Tick();
            TimeFrame(scout, d);
            if (hashes.is_open())
                hashes << i << ' ' << std::hex << HashOf(d.Target().Surface()) << std::dec << '\n';
            double s = TimeFrame(scout, d);
            for (int k = 0; k < 2; ++k) s = std::min(s, TimeFrame(scout, d));
            if (s > worst) worst = s, busiest = i;
        }
    }
    GameWorld replay;
    start(replay);
    for (int i = 0; i <= busiest; ++i) replay.Tick();
    DemoScreenshot d;
    world = &replay;
    drawer = &d;
    screenName.clear();  // its frame is among the hashes
    state.counters["frame_no"] = busiest;
    BM_Draw(state);
    world = nullptr;
    drawer = nullptr;
}

}  // namespace
}  // namespace zentrak

int main(int argc, char** argv) {
    using namespace zentrak;
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 7) == "--dump=") dumpDir = arg.substr(7);
    }
    const std::regex wanted(benchmark::GetBenchmarkFilter() == "all" ? "." : benchmark::GetBenchmarkFilter());
    for (const char* screen : {"home", "run", "continue", "result", "shop", "coinshop", "bonus"})
        benchmark::RegisterBenchmark(screen, BM_Draw)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    benchmark::RegisterBenchmark("autoplay_busiest", BM_DrawBusiestAutoplayFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);

    benchmark::ConsoleReporter reporter;  // one for every call: the library's own lives for one call only
    DemoOptions options;
    options.runs = 1;
    options.atScreen = [&](const std::string& screen, GameWorld& w, DemoScreenshot& d) {
        if (!std::regex_search(screen, wanted)) return;
        world = &w;
        drawer = &d;
        screenName = screen;
        benchmark::RunSpecifiedBenchmarks(&reporter, "^" + screen + "(/|$)");
        world = nullptr;
        drawer = nullptr;
    };
    Demo::Run(options);
    if (std::regex_search("autoplay_busiest", wanted))
        benchmark::RunSpecifiedBenchmarks(&reporter, "^autoplay_busiest/");
    benchmark::Shutdown();
    return 0;
}
