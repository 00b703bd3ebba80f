#pragma once
// Launcher: reads the command line and starts the window, the headless runner or a tool.

namespace zentrak {

class Launcher {
public:
    // Exit status of the process.
    static int Run(int argc, char** argv);
};

}  // namespace zentrak
