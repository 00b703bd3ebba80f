#pragma once
// Demo: the game played without a window (zentrak --demo DIR). A few runs are played by the
// autopilot (the finger holds the ball and steers it along the line), then the shops and the
// bonus screen are opened; PNG screenshots of each screen go to DIR and a summary of the runs
// is printed. Headless: fixed frame time, manual clock, in-memory saved data, no sound.

#include <cstdint>
#include <string>

namespace zentrak {

struct DemoOptions {
    std::string dir;        // where the screenshots go (created when missing)
    std::string assetsDir;  // empty: looked up
    int runs = 3;
    uint32_t seed = 1;
    std::string language = "English";
};

class Demo {
public:
    // The process exit status: 0 when every screenshot was written.
    static int Run(const DemoOptions& options);
};

}  // namespace zentrak
