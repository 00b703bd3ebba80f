#include "app/frontend/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <utility>

#include "app/frontend/FixedSteps.h"
#include "app/frontend/WorldSwap.h"
#include "core/GameController.h"
#include "platform/base/BackgroundTask.h"
#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/draw/CanvasViewport.h"
#include "platform/draw/Painter.h"
#include "platform/draw/SceneDrawer.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAppControl.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "playfield/LevelPieceLoader.h"
#include "text/Localization.h"
#ifdef __EMSCRIPTEN__
#include "app/world/RunCues.h"
#include "platform/web/WebPage.h"
#endif

namespace zentrak {

namespace {

// A portrait window that fits the usable display area.
void DefaultWindowSize(int& w, int& h) {
#ifdef __EMSCRIPTEN__
    WebPage::CanvasSize(w, h);  // the page fits the canvas to the screen
#else
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    h = std::min(static_cast<int>(usable.h * 0.9), 1280);
    w = h * kCanvasWidth / kCanvasHeight;
#endif
}

// The window and its renderer, then the video subsystem, go when the session is over.
struct VideoSession {
    SdlVideo video;
    ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
};

// What the world gets of the window's platform: made before the world, and outliving it
// (sources stop their voices when destroyed).
struct WindowPlatform {
    SdlAudioBackend audio;
    SdlAppControl app;
    SdlClipboard clipboard;
};

// What the window adds to every world it shows: its platform over the world's, and the first step
// taken before the world's first frame. The first world is built and stepped while the window
// opens: it touches nothing of the window meanwhile (the app control gets the window later), the
// sound device is not open yet, and no other thread logs.
WorldSwap::FrontEnd WindowWorlds(const WindowOptions& options, WindowPlatform& platform) {
    WorldSwap::FrontEnd frontEnd;
    frontEnd.beforeBuild = [&platform](GameWorld& world) {
        Services& services = world.GetScene().Registry();
        services.Set<IAudioBackend>(&platform.audio);
        services.Set<IAppControl>(&platform.app);
        services.Set<IClipboard>(&platform.clipboard);
    };
    frontEnd.afterBuild = [onBuilt = options.onBuilt, beforeTick = options.beforeTick](GameWorld& world) {
        if (onBuilt) onBuilt(world);
        if (beforeTick) beforeTick(world);
        world.Tick(1.0f / 60.0f);
    };
    return frontEnd;
}

GameWorldOptions WindowWorldOptions(const WindowOptions& options) {
    GameWorldOptions world = options.world;
#ifdef __EMSCRIPTEN__
    world.pageAddress = WebPage::Address();  // the best run is shared as a link to it
    // The online board: the page's own origin unless the page named another (?server=URL); no
    // threads in the page, so the fetches start in the frame and answer between frames.
    if (world.serverUrl.empty()) {
        world.serverUrl = WebPage::Origin();
        world.serverGuessed = true;
    }
    world.serverCallsInline = true;
#endif
    return world;
}

// Everything a window session owns, in the order it is built; one Frame() per display frame.
class WindowSession {
public:
    // worlds: its first world started, built and stepped once. fontsLoaded: the font libraries and
    // fontconfig loading, or the page fetching the fonts; the first frame goes on screen without
    // texts, which appear from the frame after it is ready (the second, on a desktop).
    WindowSession(const WindowOptions& options, SdlVideo& video, std::unique_ptr<WindowPlatform> platform,
                  std::unique_ptr<WorldSwap> worlds, std::future<void> fontsLoaded)
        : options_(options),
          video_(video),
          platform_(std::move(platform)),
          worlds_(std::move(worlds)),
          painter_(video.Renderer(), fonts_),
          fontsLoaded_(std::move(fontsLoaded)) {
        painter_.HoldTexts(true);
        platform_->app.SetWindow(video.Window());
        Resize();
        painter_.SetLanguage(worlds_->World().Texts().GetCid());
        started_ = last_ = SDL_GetPerformanceCounter();
    }

    // Runs one frame; false when the session is over.
    bool Frame() {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // Typed keys go to the text entry of the world shown (a swap makes another).
        input_.SetTextEntry(worlds_->World().GetScene().Registry().Find<TextEntry>());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize();
            if (WatchControls* controls = worlds_->Controls(); controls && WatchKey(event, *controls))
                continue;
            GameWorld& world = worlds_->World();
            // Hidden (another tab or app in front, minimized): every finger lifts, so a run pauses
            // as a lift pauses it and the ball waits for a touch on return.
            if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                                  event.window.event == SDL_WINDOWEVENT_MINIMIZED))
                input_.LiftAll(world.Input());
            input_.Handle(event, viewport_, world.Input());
        }
        input_.FollowTextEntry();

        if (!firstFrame_) {  // the first step was taken while the window opened
            // Whole 1/60 s steps for the time since the last frame; the input of this frame goes
            // to the first of them (or waits for the next frame that has one).
            const double elapsed = Seconds(last_, frameStart);
            intervals_.Add(elapsed);
            platform_->audio.Poll();
            worlds_->Step(steps_.Advance(elapsed), options_.beforeTick);
        }
        last_ = frameStart;

        // Asked for every frame: a resize replaces the window's memory, even one the tick made
        // (going full screen).
        painter_.SetDirectSurface(video_.DirectSurface());
        drawer_.Draw(worlds_->World().GetScene(), painter_);
        SDL_RenderPresent(video_.Renderer());
        if (firstFrame_) {
            firstFrame_ = false;
            if (options_.exitAfterFirstFrame) {
                std::printf("first frame\n");
                std::fflush(stdout);
                return false;
            }
#ifndef __EMSCRIPTEN__
            fontsLoaded_.wait();  // fontconfig loads while the first frame is made
#endif
            // The sound device opens and the sounds are made after the first frame is on
            // screen: start-up stays quick, and no sound is asked for before the first touch.
            platform_->audio.Open();
            platform_->audio.AddSynthesizedSounds();
        }
        // Texts from the frame after their fonts are there (a browser is still fetching them
        // while its first frames show the sky, the line and the ball).
        if (textsHeld_ && fontsLoaded_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            textsHeld_ = false;
            painter_.HoldTexts(false);
        }

        ++frames_;
        const double work = Seconds(frameStart, SDL_GetPerformanceCounter());
        worstFrame_ = std::max(worstFrame_, work);
        workTotal_ += work;
        // A replay asked for, left or ended: the next frame shows the other world.
        if (!worlds_->EndFrame()) return false;
#ifdef __EMSCRIPTEN__
        if (worlds_->WorldsMade() != cuedWorld_) MakeCues();
#endif
        if (platform_->app.QuitRequested()) {
#ifdef __EMSCRIPTEN__
            platform_->app.CancelQuit();  // a page cannot close its tab: quitting returns to the home screen
            worlds_->World().Hub().GameResume();
#else
            return false;
#endif
        }
        return options_.seconds <= 0 || Seconds(started_, SDL_GetPerformanceCounter()) < options_.seconds;
    }

    // A key while a replay is shown: 1, 2 and 4 set the speed, End skips to the end, back (Escape,
    // the phone's back key) leaves. True: the key was the replay's. Fingers go on to the watch bar,
    // which takes them all.
    static bool WatchKey(const SDL_Event& event, WatchControls& controls) {
        if (event.type != SDL_KEYDOWN) return false;
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                controls.leave = true;
                return true;
            case SDLK_1:
                controls.speed = 1;
                return true;
            case SDLK_2:
                controls.speed = 2;
                return true;
            case SDLK_4:
                controls.speed = 4;
                return true;
            case SDLK_END:
                controls.skipToEnd = true;
                return true;
            default:
                return false;
        }
    }

    // The frame rate the scene asks for (0: as fast as it goes).
    int TargetFps() {
        const FrameTime& time = worlds_->World().GetScene().Time();
        return time.vSyncCount == 0 ? time.targetFrameRate : 60;
    }

    // A timed run is a measurement: say how it went.
    void Report() {
        if (options_.seconds <= 0) return;
        const double ran = Seconds(started_, SDL_GetPerformanceCounter());
        std::printf(
            "window: %lld frames in %.1f s (%.1f per second), %.2f ms of work per frame, slowest %.1f ms; "
            "frame interval p50 %.2f ms, p99 %.2f ms; textures: shapes %.1f MiB, texts %.1f MiB\n",
            static_cast<long long>(frames_), ran, static_cast<double>(frames_) / ran,
            frames_ > 0 ? workTotal_ * 1000 / static_cast<double>(frames_) : 0.0, worstFrame_ * 1000,
            intervals_.PercentileMs(0.5), intervals_.PercentileMs(0.99),
            static_cast<double>(painter_.Shapes().Bytes()) / 1048576.0,
            static_cast<double>(painter_.Texts().Bytes()) / 1048576.0);
    }

private:
    double Seconds(Uint64 from, Uint64 to) const {
        return static_cast<double>(to - from) / static_cast<double>(freq_);
    }

    void Resize() {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(video_.Window(), &ww, &wh);
        SDL_GetRendererOutputSize(video_.Renderer(), &dw, &dh);
        viewport_.Resize(Vec2(ww, wh), Vec2(dw, dh));
        painter_.SetViewport(viewport_);
    }

    const WindowOptions options_;
    SdlVideo& video_;
    std::unique_ptr<WindowPlatform> platform_;  // outlives the worlds
    std::unique_ptr<WorldSwap> worlds_;
    FontLibrary fonts_;
    Painter painter_;
    std::future<void> fontsLoaded_;
    SceneDrawer drawer_;
    SdlInput input_;
    CanvasViewport viewport_;
    FixedSteps steps_;
    const Uint64 freq_ = SDL_GetPerformanceFrequency();
    Uint64 started_ = 0;
    Uint64 last_ = 0;
    bool firstFrame_ = true;
    bool textsHeld_ = true;
#ifdef __EMSCRIPTEN__
    // The cues hear the hub of the world shown: made again with each world.
    void MakeCues() {
        cues_.reset();
        cues_ = std::make_unique<RunCues>(worlds_->World().Hub(), worlds_->World().Data(),
                                          &WebPage::KeepScreenAwake, &WebPage::Vibrate);
        worlds_->beforeDrop = [this] { cues_.reset(); };
        cuedWorld_ = worlds_->WorldsMade();
    }
    std::unique_ptr<RunCues> cues_;
    int cuedWorld_ = 0;
#endif
    int64_t frames_ = 0;
    double worstFrame_ = 0;     // seconds of work (tick, draw, present) in the slowest frame
    double workTotal_ = 0;      // seconds of work in all frames
    FrameIntervals intervals_;  // from the start of one frame to the next
};

}  // namespace

int WindowFrontEnd::Run(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    [[maybe_unused]] const int logSink = Log::AddSink([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    // The level pieces are read, and the world is built and takes its first step, while the
    // window opens.
    WindowOptions opening = options;
    if (!opening.world.assetsDir.empty() && !opening.world.pieces.valid())
        opening.world.pieces = RunInBackground([levels = opening.world.assetsDir + "/levels"] {
                                   return LevelPieceLoader::LoadDirectory(levels);
                               }).share();
    auto platform = std::make_unique<WindowPlatform>();
    platform->app.SetSystemLanguage(options.world.systemLanguage);
    auto worlds = std::make_unique<WorldSwap>(WindowWorldOptions(opening), WindowWorlds(opening, *platform));
    // A window that cannot open waits for the world and ends it before saying so (the launcher
    // then runs the game headless, in a world of its own).
    std::future<std::unique_ptr<GameWorld>> world =
        RunInBackground([&worlds = *worlds] { return worlds.MakeFirst(); });
    const auto fail = [&world, logSink](int status) {
        world.wait();
        world = {};
        Log::RemoveSink(logSink);
        return status;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zentrak: cannot open a window: %s\n", SDL_GetError());
        return fail(kNoDisplay);
    }
    // In a browser the page outlives this function (see below), so the video is kept on the heap.
    auto videoSession = std::make_unique<VideoSession>();
    SdlVideo& video = videoSession->video;
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) DefaultWindowSize(w, h);
    if (!video.Open("Zentrak", w, h)) {
        std::fprintf(stderr, "zentrak: %s\n", video.Error().c_str());
        return fail(1);
    }
    SDL_SetWindowMinimumSize(video.Window(), kCanvasWidth / 4, kCanvasHeight / 4);
    worlds->Start(world.get());
    // The font libraries open and fontconfig loads (several milliseconds) while the first frame,
    // which has no text, is drawn: once the world is there, so that they do not compete with its
    // building for the cores, and once the window is open, since opening a library holds the
    // loader's lock, which SDL takes to open the libraries of its video driver.
    std::future<void> fontsLoaded = FontLibrary::WarmUp();
    auto session = std::make_unique<WindowSession>(opening, video, std::move(platform), std::move(worlds),
                                                   std::move(fontsLoaded));
    Log::Write("Window: " + video.Choice());
#ifdef __EMSCRIPTEN__
    // The browser drives the frames and the page never ends: the session lives as long as it.
    WebPage::RunForever([session = session.release(), video = videoSession.release()] {
        if (session->Frame()) return;
        session->Report();
        WebPage::Stop();
    });
#else
    for (Uint64 frameStart = SDL_GetPerformanceCounter();;) {
        if (!session->Frame()) break;
        frameStart = WaitForFrame(frameStart, session->TargetFps());
    }
    session->Report();
    session.reset();
    Log::RemoveSink(logSink);
    return 0;
#endif
}

}  // namespace zentrak
