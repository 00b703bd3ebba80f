// The window at 60 frames a second: CPU time per frame and resident memory of the game playing
// itself (zentrak --memory --autoplay --seconds N) against the bare SDL program presenting
// empty frames at the same pacing for as long (bare_sdl --seconds N), in turns. Prints CPU per
// frame of both and their ratio, the peak resident memory of both and the difference, and how
// much the game's memory grew over the second half of its run: with each program on the
// renderer it picks, with both drawing into the window's memory, and with both on SDL's GL.
// Then what the wait between frames costs: the bare program paced against itself unpaced (CPU
// per frame of both, and the ratio, also without the CPU of starting and ending the program),
// with the intervals between frames (median and 99th percentile) of the paced programs.
//
// Run: DISPLAY=:99 SDL_AUDIODRIVER=dummy build/release/bench/bench_window [--seconds=60]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

struct Figures {
    double cpuMs = 0, frames = 0;  // the whole run
    double cpuPerFrameMs = 0, peakMiB = 0, growthMiB = 0;
    double intervalP50 = 0, intervalP99 = 0;  // ms between frame starts, as the program reports them
};

Figures Measure(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    const bench::ChildRun run = bench::Run(argv, env);
    long long frames = 0;
    if (const size_t at = run.out.find("window: "); at != std::string::npos)
        frames = std::atoll(run.out.c_str() + at + std::strlen("window: "));
    if (!run.ok || frames <= 0) {
        std::fprintf(stderr, "bench_window: %s did not run\n", argv[0].c_str());
        std::exit(1);
    }
    Figures f;
    f.cpuMs = run.cpu * 1000;
    f.frames = static_cast<double>(frames);
    f.cpuPerFrameMs = f.cpuMs / f.frames;
    f.peakMiB = run.peakRssMiB;
    if (run.rssMiB.size() >= 2) f.growthMiB = run.rssMiB.back() - run.rssMiB[run.rssMiB.size() / 2];
    if (const size_t at = run.out.find("frame interval p50 "); at != std::string::npos)
        std::sscanf(run.out.c_str() + at, "frame interval p50 %lf ms, p99 %lf ms", &f.intervalP50,
                    &f.intervalP99);
    return f;
}

// The CPU of starting and ending a program (a run that presents one frame), median of three: a
// paced run of a few hundred frames would otherwise carry a share of it that a free-running one
// spreads over thousands.
double StartAndEndMs(const std::string& program, const std::vector<std::string>& env) {
    std::vector<double> cpu;
    for (int i = 0; i < 3; ++i) cpu.push_back(bench::Run({program}, env).cpu * 1000);
    std::sort(cpu.begin(), cpu.end());
    return cpu[1];
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60, rounds = 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::max(1, std::atoi(argv[i] + 10));
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    const std::string n = std::to_string(seconds);
    const std::vector<std::string> game{bench::Sibling(argv[0], "zentrak"), "--memory", "--autoplay",
                                        "--seconds", n};
    const std::vector<std::string> bare{bench::Sibling(argv[0], "bare_sdl"), "--seconds", n};
    std::vector<std::string> unpaced = bare;
    unpaced.push_back("--unpaced");
    // Each program on the renderer it picks itself (without a GPU the game draws into the
    // window's memory, the bare program takes SDL's GL), then both drawing the same way.
    const std::vector<std::string> inMemory{"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"},
        onGl{"SDL_RENDER_DRIVER=opengl"};
    for (int round = 1; round <= rounds; ++round) {
        const Figures b = Measure(bare), g = Measure(game), bm = Measure(bare, inMemory),
                      gg = Measure(game, onGl);
        auto line = [&](const char* how, const Figures& gf, const Figures& bf) {
            std::printf(
                "round %d, %d s, %s: CPU per frame game %.2f ms, bare SDL %.2f ms, ratio %.2f; peak RSS game "
                "%.1f MiB, bare SDL %.1f MiB, %+.1f MiB; game RSS over the second half %+.1f MiB\n",
                round, seconds, how, gf.cpuPerFrameMs, bf.cpuPerFrameMs, gf.cpuPerFrameMs / bf.cpuPerFrameMs,
                gf.peakMiB, bf.peakMiB, gf.peakMiB - bf.peakMiB, gf.growthMiB);
        };
        line("each its own pick", g, b);
        line("both in window memory", g, bm);
        line("both on SDL's GL", gg, b);
        // In window memory the bare program is one thread, so its CPU is its own; on a software GL
        // the GL's worker threads wake for every frame too.
        const Figures um = Measure(unpaced, inMemory), u = Measure(unpaced);
        auto wait = [&](const char* how, const Figures& paced, const Figures& free, double once) {
            const double pacedFrame = (paced.cpuMs - once) / paced.frames,
                         freeFrame = (free.cpuMs - once) / free.frames;
            std::printf(
                "round %d, %d s, the wait, %s: CPU per frame bare SDL paced %.3f ms, unpaced %.3f ms, ratio "
                "%.2f; without the %.1f ms of starting and ending: paced %.3f ms, unpaced %.3f ms, ratio "
                "%.2f; "
                "frame interval p50 / p99: bare SDL %.2f / %.2f ms, game %.2f / %.2f ms\n",
                round, seconds, how, paced.cpuPerFrameMs, free.cpuPerFrameMs,
                paced.cpuPerFrameMs / free.cpuPerFrameMs, once, pacedFrame, freeFrame, pacedFrame / freeFrame,
                paced.intervalP50, paced.intervalP99, g.intervalP50, g.intervalP99);
        };
        wait("in window memory", bm, um, StartAndEndMs(bare[0], inMemory));
        wait("bare SDL on its own pick", b, u, StartAndEndMs(bare[0], {}));
        std::fflush(stdout);
    }
    return 0;
}
