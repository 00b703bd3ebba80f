#pragma once
// Demo: the game played without a window (zentrak --demo DIR). A few runs are played by the
// autopilot (the finger holds the ball and steers it along the line), then the shops and the
// bonus screen are opened; PNG screenshots of each screen go to DIR and a summary of the runs
// is printed. Headless: fixed frame time, manual clock, in-memory saved data, no sound.

#include <cstdint>
#include <functional>
#include <string>

namespace zentrak {

class GameWorld;
class DemoScreenshot;

struct DemoOptions {
    std::string dir;        // where the screenshots go (made when missing; its parent must exist)
    std::string assetsDir;  // empty: looked up
    int runs = 3;
    uint32_t seed = 1;
    std::string language = "English";
    // Set: called at each screen (by its file name without ".png", with the drawer that would
    // take the shot) instead of writing the picture; the render benchmark times its frames there.
    std::function<void(const std::string& screen, GameWorld& world, DemoScreenshot& drawer)> atScreen;
};

class Demo {
public:
    // The process exit status: 0 when every screenshot was written.
    static int Run(const DemoOptions& options);
};

}  // namespace zentrak
