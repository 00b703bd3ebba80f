#pragma once
// SdlVideo: the game's window and the renderer that draws it best on this machine.
//
// With a GPU that is SDL's accelerated renderer. Without one, a GL renderer is the CPU acting a
// GPU (Mesa's llvmpipe: the whole Mesa stack in memory, a pipeline compiled for each kind of draw,
// every pixel through it), and the game's own span rasterizer drawing into the window's memory is
// several times cheaper: SDL's software renderer on the window's own surface, which the window
// system shows as it is. Told by the display itself where it can say so (an X server that offers
// no direct rendering can only give software GL), else by the name the GL gives.
// A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is.

#include <SDL.h>

#include <string>

namespace zentrak {

class SdlVideo {
public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Opens a resizable window of this size and its renderer; false (and why in Error()) when
    // either cannot be had.
    bool Open(const char* title, int width, int height);
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The window's own memory when the game draws straight into it, else nullptr. A resize
    // replaces it: ask again after one.
    SDL_Surface* DirectSurface() const;
    // What draws the window and why, one line for the log.
    const std::string& Choice() const { return choice_; }
    const std::string& Error() const { return error_; }

private:
    bool OpenWindow(const char* title, int width, int height);
    bool ChooseRenderer(const char* title, int width, int height);
    void CloseWindow();
    bool OpenSoftware(const char* why);
    bool OpenAccelerated(bool named);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool intoWindowMemory_ = false;
    std::string choice_, error_;
};

}  // namespace zentrak
