#include "platform/sdl/OffscreenTarget.h"

#include <png.h>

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
    // The surface is RGBA bytes in memory order, which is libpng's RGBA layout.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface_->w);
    image.height = static_cast<png_uint_32>(surface_->h);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, surface_->pixels, surface_->pitch, nullptr) == 0) {
        Log::Write("Screenshot failed: " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace zentrak
