#pragma once
// DemoScreenshot: draws a running world into an off-screen 720 × 1280 image and saves it as a
// PNG — for the demo, the `screenshot FILE` script command and tests. Uses SDL's software
// renderer on a memory surface, so it needs neither a display nor a video driver.

#include <memory>
#include <string>

namespace zentrak {

class GameWorld;
class OffscreenTarget;
class FontLibrary;
class Painter;
class SceneDrawer;

class DemoScreenshot {
public:
    DemoScreenshot();
    ~DemoScreenshot();

    // Draws the world as it is now; false when the image could not be made.
    bool Draw(GameWorld& world);
    // Draws and writes the image; false (and a log line, and why in error when given) when it
    // could not be written.
    bool Take(GameWorld& world, const std::string& path, std::string* error = nullptr);
    OffscreenTarget& Target() { return *target_; }
    Painter& GetPainter() { return *painter_; }

    // Registers the script command "screenshot FILE".
    static void RegisterVerb();

private:
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace zentrak
