#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/SoftRasterizer.h"
#include "platform/sdl/SdlVideo.h"

namespace zentrak {
namespace {

class SdlVideoTest : public ::testing::Test {
protected:
    SdlVideoTest() { SDL_VideoInit("dummy"); }
    ~SdlVideoTest() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_VideoQuit();
    }
};

// No GPU renderer at all: the game draws into the window's own memory, in a format its
// rasterizer writes.
TEST_F(SdlVideoTest, AWindowWithoutAGpuIsDrawnInItsOwnMemory) {
    SdlVideo video;
    ASSERT_TRUE(video.Open("t", 90, 160)) << video.Error();
    SDL_Surface* surface = video.DirectSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(SoftRasterizer::Supports(surface)) << SDL_GetPixelFormatName(surface->format->format);
    EXPECT_EQ(surface->w, 90);
    EXPECT_NE(video.Choice().find("in memory"), std::string::npos) << video.Choice();
    EXPECT_TRUE((SDL_GetWindowFlags(video.Window()) & SDL_WINDOW_SHOWN) != 0) << "shown once settled";
}

// A renderer asked for by name is SDL's own pick; drawing into the window's memory still
// follows whether that renderer is the software one.
TEST_F(SdlVideoTest, ARendererAskedForByNameIsTakenAsItIs) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlVideo video;
    ASSERT_TRUE(video.Open("t", 90, 160)) << video.Error();
    EXPECT_EQ(video.Choice(), "drawing with SDL's software renderer");
    EXPECT_NE(video.DirectSurface(), nullptr);
}

// A resize replaces the window's memory: the surface handed out is the new one.
TEST_F(SdlVideoTest, TheWindowsMemoryFollowsAResize) {
    SdlVideo video;
    ASSERT_TRUE(video.Open("t", 90, 160)) << video.Error();
    ASSERT_NE(video.DirectSurface(), nullptr);
    SDL_SetWindowSize(video.Window(), 120, 200);
    SDL_PumpEvents();
    SDL_Surface* resized = video.DirectSurface();
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->w, 120);
    EXPECT_EQ(resized->h, 200);
}

}  // namespace
}  // namespace zentrak
