#include "platform/sdl/OffscreenTarget.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"

namespace zentrak {
namespace {

// The bytes as the whole file; why not, empty when written. A failed write leaves what it wrote:
// the path may name a device, which is never removed.
std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) return std::strerror(errno);
    std::string why;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        why = std::strerror(errno);
    if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Write(std::string("Offscreen renderer failed: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::string& path, std::string* error) const {
    std::string why;
    if (!surface_) {
        why = "nothing was drawn";
    } else {
        // The surface is RGBA bytes in memory order, which is libpng's RGBA layout. The PNG is made
        // in memory first, then written in one checked step, so a full disk says so.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(surface_->w);
        image.height = static_cast<png_uint_32>(surface_->h);
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        std::vector<unsigned char> png;
        if (png_image_write_get_memory_size(image, size, 0, surface_->pixels, surface_->pitch, nullptr)) {
            png.resize(size);
            if (!png_image_write_to_memory(&image, png.data(), &size, 0, surface_->pixels, surface_->pitch,
                                           nullptr))
                size = 0;
        }
        if (size == 0) {
            why = image.message;
            png_image_free(&image);
        } else {
            png.resize(size);
            why = WriteFile(path, png);
        }
    }
    if (why.empty()) return true;
    Log::Write("Screenshot failed: " + path + ": " + why);
    if (error) *error = why;
    return false;
}

}  // namespace zentrak
