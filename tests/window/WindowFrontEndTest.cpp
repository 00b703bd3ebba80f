#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/WindowFrontEnd.h"
#include "core/GameController.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// The real window loop on SDL's dummy video driver: events go in through SDL's queue, exactly
// as a person's clicks and keys arrive.
class WindowFrontEndTest : public ::testing::Test {
protected:
    WindowFrontEndTest() {
        test::ResetGlobals();
        raised.clear();
        GameController::SetRaiseObserver([](const char* event, const char*) { raised.emplace_back(event); });
    }
    ~WindowFrontEndTest() override { test::ResetGlobals(); }

    static bool Raised(const char* event) {
        for (const std::string& e : raised)
            if (e == event) return true;
        return false;
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Click(Vec2 window, Uint8 button = SDL_BUTTON_LEFT) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = button;
            e.button.x = static_cast<Sint32>(window.x);
            e.button.y = static_cast<Sint32>(window.y);
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            Push(e);
        }
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void Quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        Push(e);
    }

    // A window a quarter of the canvas: canvas point p is at p / 2 in the window.
    WindowOptions Options() {
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.seconds = 20;  // a safety bound; every test quits long before
        return o;
    }

    static std::vector<std::string> raised;
};
std::vector<std::string> WindowFrontEndTest::raised;

TEST_F(WindowFrontEndTest, EscapeOnTheHomeScreenAsksToQuitAndClosingTheWindowEnds) {
    WindowOptions o = Options();
    int frame = 0;
    o.beforeTick = [&](GameWorld&) {
        ++frame;
        if (frame == 60) Key(SDLK_ESCAPE);  // the home screen has settled
        if (frame == 70) Quit();
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_TRUE(Raised("OnGameExit"));
    EXPECT_LT(frame, 80);  // the loop ended at the close, not at the time limit
}

TEST_F(WindowFrontEndTest, AClickOnAButtonReachesItThroughTheScaledWindow) {
    WindowOptions o = Options();
    int frame = 0;
    o.beforeTick = [&](GameWorld&) {
        ++frame;
        if (frame == 60) {
            Button* shop = Services::Get<UiSystem>().FindButton("shopButton");
            ASSERT_NE(shop, nullptr);
            Click(shop->Rect()->WorldRect().Center() * 0.5f);
        }
        if (frame == 70) Quit();
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_TRUE(Raised("OnGameShop"));
}

TEST_F(WindowFrontEndTest, RunsTheGameAtSixtyFramesWithoutVerticalSync) {
    // The frame rate itself is measured by the timed window run (README), not asserted here:
    // tests never depend on how fast the machine is.
    WindowOptions o = Options();
    int frames = 0;
    o.beforeTick = [&](GameWorld& world) {
        if (frames == 0) {
            EXPECT_EQ(world.GetScene().Time().targetFrameRate, 60);
            EXPECT_EQ(world.GetScene().Time().vSyncCount, 0);
        }
        if (++frames == 71) Quit();
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_EQ(frames, 71);
}

}  // namespace
}  // namespace zentrak
