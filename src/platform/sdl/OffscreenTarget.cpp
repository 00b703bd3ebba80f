#include "platform/sdl/OffscreenTarget.h"

#include <SDL_image.h>

#include "platform/base/Log.h"

namespace zentrak {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Write(std::string("Offscreen renderer failed: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Write("Screenshot failed: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace zentrak
