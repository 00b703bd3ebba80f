/*
 * Opens an SDL window, builds the game world for it and runs the frame loop until a quit event, a
 * quit request, the time limit or the first-frame exit. A pass through the loop feeds window
 * events to the world's input, ticks the world, draws its scene, presents it and waits out the
 * rest of the frame. The platform objects are locals of one function and go away in reverse order,
 * so the order of their declarations matters. The result is kNoDisplay when video cannot start, 1
 * when the window or renderer fails, and 0 after the loop.
 */
#include "app/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlAppControl.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"
#include "screens/Localization.h"

namespace zentrak {

namespace {

// A portrait window that fits the usable display area.
void DefaultWindowSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    // Nine tenths of the usable height, at most 1280: 1000 gives 900, while 1600 would give 1440
    // and is cut to 1280. The width then follows from the canvas proportions.
    h = std::min(static_cast<int>(usable.h * 0.9), 1280);
    w = h * kCanvasWidth / kCanvasHeight;
}

// Frees the video objects on every way out of Run, early returns included. The renderer goes
// before the window it draws to. Create one only after SDL_InitSubSystem has succeeded, since the
// destructor undoes that call.
struct SdlVideo {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlVideo() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace

int WindowFrontEnd::Run(const WindowOptions& options) {
    // Hints come before the window and renderer are made, because SDL reads them at that point.
    // Vsync is off since WaitForFrame paces the loop.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Without this SDL also sends made-up mouse events for touches, and one finger would arrive
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::future<void> fontsLoaded = FontLibrary::WarmUp();  // while the window opens
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zentrak: cannot open a window: %s\n", SDL_GetError());
        return kNoDisplay;
    }
    SdlVideo video;
    int w = options.width, h = options.height;
    // One missing dimension is enough to replace both, so the canvas proportions hold.
    if (w <= 0 || h <= 0) DefaultWindowSize(w, h);
    video.window = SDL_CreateWindow("Zentrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video.window) {
        std::fprintf(stderr, "zentrak: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(video.window, kCanvasWidth / 4, kCanvasHeight / 4);
    video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED);
    if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
    if (!video.renderer) {
        std::fprintf(stderr, "zentrak: no renderer: %s\n", SDL_GetError());
        return 1;
    }

    // The line is printed by length because a string_view need not end in a zero byte.
    const int logSink = Log::AddSink([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    SdlAudioBackend audio;  // outlives the world: sources stop their voices when destroyed
    SdlAppControl app;
    SdlClipboard clipboard;
    app.SetSystemLanguage(options.world.systemLanguage);
    app.SetWindow(video.window);
    GameWorld world(options.world);
    Services::Set<IAudioBackend>(&audio);
    Services::Set<IAppControl>(&app);
    Services::Set<IClipboard>(&clipboard);
    // The warm-up started before the window opened must be finished before the font library is
    // used.
    fontsLoaded.wait();
    FontLibrary fonts;
    Painter painter(video.renderer, fonts);
    SceneDrawer drawer;
    SdlInput input;
    CanvasViewport viewport;

    // Window size and output size differ on high-density displays, for example 540x960 units over
    // 1080x1920 pixels, so the viewport is given both.
    auto resize = [&] {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(video.window, &ww, &wh);
        SDL_GetRendererOutputSize(video.renderer, &dw, &dh);
        viewport.Resize(Vec2(ww, wh), Vec2(dw, dh));
        painter.SetViewport(viewport);
    };
    resize();

    world.Build();
    painter.SetLanguage(Localization::Instance().GetCid());
    if (options.onBuilt) options.onBuilt(world);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 started = SDL_GetPerformanceCounter();
    Uint64 last = started;
    bool running = true;
    bool firstFrame = true;
    int64_t frames = 0;
    double worstFrame = 0;  // seconds of work (tick, draw, present) in the slowest frame
    while (running) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            // The viewport is updated before the event is handled, so input that follows in the
            // same queue is mapped with the new size.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize();
            input.Handle(event, viewport, world.Input());
        }
        if (!running) break;

        // Real frame time, bounded so a stall (a dragged window) does not teleport the ball.
        float dt = static_cast<float>(static_cast<double>(frameStart - last) / static_cast<double>(freq));
        // The first frame has no earlier one to measure from and takes 1/60 s. Later a 2 s stall
        // still ticks as 0.05 s.
        dt = firstFrame ? 1.0f / 60.0f : std::clamp(dt, 1.0f / 1000.0f, 1.0f / 20.0f);
        last = frameStart;
        audio.Poll();
        if (options.beforeTick) options.beforeTick(world);
        world.Tick(dt);

        drawer.Draw(world.GetScene(), painter);
        SDL_RenderPresent(video.renderer);
        if (firstFrame) {
            firstFrame = false;
            if (options.exitAfterFirstFrame) {
                std::printf("first frame\n");
                std::fflush(stdout);
                break;
            }
            // The sound device opens and the sounds are made after the first frame is on
            // screen: start-up stays quick, and no sound is asked for before the first touch.
            audio.Open();
            audio.AddSynthesizedSounds();
        }

        ++frames;
        // Taken before WaitForFrame, so idle time is left out. The first frame's figure also
        // includes opening the sound device and making the sounds.
        worstFrame = std::max(worstFrame, static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                              static_cast<double>(freq));
        if (app.QuitRequested()) running = false;
        if (options.seconds > 0 &&
            static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(freq) >=
                options.seconds)
            running = false;
        const FrameTime& time = world.GetScene().Time();
        // The scene's own target rate counts only while its vSyncCount is 0; otherwise the loop is
        // held to 60.
        WaitForFrame(frameStart, time.vSyncCount == 0 ? time.targetFrameRate : 60);
    }
    if (options.seconds > 0) {
        // A timed run is a measurement: say how it went.
        const double ran =
            static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(freq);
        std::printf("window: %lld frames in %.1f s (%.1f per second), slowest frame %.1f ms of work\n",
                    static_cast<long long>(frames), ran, static_cast<double>(frames) / ran,
                    worstFrame * 1000);
    }
    Log::RemoveSink(logSink);
    return 0;
}

}  // namespace zentrak
