// The bare SDL program the benchmarks compare the game with: a window of the game's size and a
// renderer, cleared and presented, nothing else. It links SDL alone, so it loads what any SDL
// game must load and no more.
//
//   bare_sdl                 prints "first frame" after its first present, then ends
//   bare_sdl --seconds N     presents at 60 frames a second, paced as the game, for N seconds,
//                            then prints "window: F frames in S s" and the frame intervals like
//                            the game's timed run
//   bare_sdl --seconds N --unpaced   the same without waiting between frames: what a frame
//                            costs without its wait

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/FramePacer.h"

int main(int argc, char** argv) {
    const double seconds = argc > 2 && std::strcmp(argv[1], "--seconds") == 0 ? std::atof(argv[2]) : 0;
    const bool paced = !(argc > 3 && std::strcmp(argv[3], "--unpaced") == 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The game's portrait size: 90 % of the usable display height.
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    const int h = std::min(static_cast<int>(usable.h * 0.9), 1280), w = h * 720 / 1280;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const Uint64 freq = SDL_GetPerformanceFrequency(), started = SDL_GetPerformanceCounter();
    long long frames = 0;
    static zentrak::FrameIntervals intervals;
    Uint64 frameStart = started, lastStart = started;
    for (bool running = true; running;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (frames > 0) intervals.Add(static_cast<double>(now - lastStart) / static_cast<double>(freq));
        lastStart = now;
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 150, 70, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frames++ == 0) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        const double ran =
            static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(freq);
        if (ran >= seconds) {
            if (seconds > 0)
                std::printf("window: %lld frames in %.1f s; frame interval p50 %.2f ms, p99 %.2f ms\n",
                            frames, ran, intervals.PercentileMs(0.5), intervals.PercentileMs(0.99));
            break;
        }
        frameStart = zentrak::WaitForFrame(frameStart, paced ? 60 : 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
