#pragma once
// WindowFrontEnd: the game in an SDL2 window. It owns the window, the renderer, the mixer and
// the clipboard, feeds mouse, touch and keys into the world's PointerInput, paces its frames at
// the scene's target frame rate (a frame limiter; no vertical sync), advances the world in fixed
// 1/60 s steps for the time each frame took (FixedSteps) and draws the latest step.

#include <functional>
#include <string>

#include "app/world/GameWorld.h"

namespace zentrak {

struct WindowOptions {
    GameWorldOptions world;
    int width = 0;  // window size in screen points; 0: fit the display, portrait
    int height = 0;
    // Stop after this many seconds of running (0: until the window closes).
    double seconds = 0;
    // Stop right after the first frame is presented and print how long it took from process
    // start ("first frame: N ms"); the start-up benchmark reads it.
    bool exitAfterFirstFrame = false;
    // Called once after the world is built, and before every step (the autopilot). The
    // world is built and takes its first step while the window opens, on another thread: these
    // two first calls may touch the world only.
    std::function<void(GameWorld&)> onBuilt;
    std::function<void(GameWorld&)> beforeTick;
};

class WindowFrontEnd {
public:
    // Returned by Run when no window can be opened (no display).
    static constexpr int kNoDisplay = -1;
    // Runs until the window is closed or the game quits; returns the process exit status.
    static int Run(const WindowOptions& options);
};

}  // namespace zentrak
