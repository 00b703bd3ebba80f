// The baseline page for the web start-up figure: SDL opens a window and a renderer the way the
// game does, shows one cleared frame and says so. Nothing else is loaded.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

int main() {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    emscripten_set_main_loop_arg(
        [](void* r) {
            auto* renderer = static_cast<SDL_Renderer*>(r);
            SDL_SetRenderDrawColor(renderer, 16, 18, 43, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            std::printf("first frame\n");
            std::fflush(stdout);
            emscripten_cancel_main_loop();
        },
        renderer, 0, 1);
}
