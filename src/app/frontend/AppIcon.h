#pragma once
// AppIcon: the game's desktop icon, drawn with the game's own shapes and colours (the first sky
// band, the white line, the ball) into a square PNG. The build writes it at the desktop's
// standard sizes (zentrak --write-icon SIZE FILE) for the install.

#include <string>

namespace zentrak {

class AppIcon {
public:
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 1024;

    // Draws the icon size × size pixels and writes it; false and why when it cannot.
    static bool Write(int size, const std::string& path, std::string& why);
};

}  // namespace zentrak
