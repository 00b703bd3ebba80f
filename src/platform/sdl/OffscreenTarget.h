#pragma once
// OffscreenTarget: a software renderer drawing into a memory surface, for screenshots, the
// headless demo and the render benchmark. Needs no window and no video driver.

#include <SDL.h>

#include <string>

namespace zentrak {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    // Writes what was drawn as a PNG; false (and a log line, and why in error when given) when the
    // file cannot be written in full.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace zentrak
