#include "platform/sdl/SdlVideo.h"

#include <SDL_syswm.h>

#include <cstring>
#include <initializer_list>

namespace zentrak {

namespace {

constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
constexpr Uint32 kUntilSettled = 0;  // a page's canvas is there from the start
#else
constexpr Uint32 kUntilSettled = SDL_WINDOW_HIDDEN;
#endif

// An X server without DRI2, DRI3 (Mesa's drivers) or NV-GLX (NVIDIA's) renders GL in software
// at best (Xvfb, VNC servers, a remote display).
bool DisplayHasNoDirectRendering(SDL_Window* window) {
#ifdef ZENTRAK_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
    return true;
#else
    (void)window;
    return false;
#endif
}

// The name a GL renderer's driver gives when it is a software rasterizer, else nullptr.
const char* SoftwareGlName(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return nullptr;  // WebGL is what the browser gives
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return nullptr;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(name, software)) return name;
    return nullptr;
#endif
}

}  // namespace

SdlVideo::~SdlVideo() {
    CloseWindow();
}

void SdlVideo::CloseWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    intoWindowMemory_ = false;
}

bool SdlVideo::OpenWindow(const char* title, int width, int height) {
    // Hidden until its renderer is settled, so a window replaced on the way is never seen.
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               kWindowFlags | kUntilSettled);
    if (!window_) error_ = std::string("cannot open a window: ") + SDL_GetError();
    return window_ != nullptr;
}

bool SdlVideo::OpenSoftware(const char* why) {
    // The window's surface goes to the window system as it is, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    intoWindowMemory_ = true;
    choice_ = std::string("drawing in memory: ") + why;
    return true;
}

bool SdlVideo::OpenAccelerated(bool named) {
    renderer_ = SDL_CreateRenderer(window_, -1, named ? 0 : SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    choice_ = std::string("drawing with SDL's ") + info.name + " renderer";
    intoWindowMemory_ = std::strcmp(info.name, "software") == 0;
    return true;
}

bool SdlVideo::Open(const char* title, int width, int height) {
    if (!OpenWindow(title, width, height) || !ChooseRenderer(title, width, height)) {
        CloseWindow();
        return false;
    }
    SDL_ShowWindow(window_);
    return true;
}

bool SdlVideo::ChooseRenderer(const char* title, int width, int height) {
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!named && DisplayHasNoDirectRendering(window_) &&
        OpenSoftware("the display offers no direct rendering"))
        return true;
    if (!OpenAccelerated(named)) return OpenSoftware("no GPU renderer");
    const char* gl = named ? nullptr : SoftwareGlName(renderer_);
    if (!gl) return true;
    const std::string why = std::string("the GL is software (") + gl + ")";
    // A window made for GL is not drawn into by hand: a fresh one. Where the window system
    // cannot show a window's memory, the GL after all.
    CloseWindow();
    if (OpenWindow(title, width, height) && OpenSoftware(why.c_str())) return true;
    CloseWindow();
    return OpenWindow(title, width, height) && OpenAccelerated(false);
}

SDL_Surface* SdlVideo::DirectSurface() const {
    return intoWindowMemory_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

}  // namespace zentrak
