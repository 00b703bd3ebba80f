#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/frontend/FixedSteps.h"
#include "app/frontend/WindowFrontEnd.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "playfield/Player.h"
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
    static void Mouse(Uint32 type, Vec2 window) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(window.x);
            e.motion.y = static_cast<Sint32>(window.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(window.x);
            e.button.y = static_cast<Sint32>(window.y);
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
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
        o.world.onRaise = [](const char* event, const char*) { raised.emplace_back(event); };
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
    o.beforeTick = [&](GameWorld& world) {
        ++frame;
        if (frame == 60) {
            Button* shop = world.Ui().FindButton("shopButton");
            ASSERT_NE(shop, nullptr);
            Click(shop->Rect()->WorldRect().Center() * 0.5f);
        }
        if (frame == 70) Quit();
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_TRUE(Raised("OnGameShop"));
}

// The mouse takes the ball near the edge of its disc and flicks it up the line a world unit a
// frame: the ball stays at the offset it was taken at.
TEST_F(WindowFrontEndTest, AFastOffCentreDragKeepsTheBall) {
    WindowOptions o = Options();
    int frame = 0;
    const Vec3 grip{0.6f, 0, 0};
    Vec3 finger{0, 0, 0};
    Vec2 screen{0, 0};
    float startY = 0;
    o.beforeTick = [&](GameWorld& world) {
        ++frame;
        const Player& ball = *world.Playfield().GetPlayer();
        const Camera& camera = world.GetScene().Registry().Get<Camera>();
        const Vec3 at = ball.Object().Position();
        if (frame == 60) {
            startY = at.y;
            finger = at + grip;
            Mouse(SDL_MOUSEBUTTONDOWN, camera.WorldToScreen(finger) * 0.5f);
        } else if (frame > 61 && frame <= 67) {
            finger.y += 1;
            screen = camera.WorldToScreen(finger);
            Mouse(SDL_MOUSEMOTION, screen * 0.5f);
        } else if (frame == 67 + FixedSteps::MAX_STEPS_PER_FRAME + 1) {
            // Where the held finger lies now that the view has climbed on (a motion pushed during a
            // step is heard in the next frame, and a slow frame runs several steps: a whole
            // frame's steps are waited out).
            const Vec3 wanted = camera.ScreenToWorld(screen, Player::TOUCH_DEPTH) - grip;
            EXPECT_EQ(ball.state, Player::State::PLAY);
            EXPECT_GT(at.y - startY, 5.5f) << "the ball came along";
            EXPECT_NEAR(at.x, wanted.x, 0.1f);
            EXPECT_NEAR(at.y, wanted.y, 0.1f);
            Mouse(SDL_MOUSEBUTTONUP, camera.WorldToScreen(finger) * 0.5f);
            Quit();
        }
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_TRUE(Raised("OnGameStart"));
}

// Touches through SDL's queue: a finger holds the ball from frame 60. A second finger's tap
// elsewhere leaves the run climbing and raises no touch-up; the window hidden lifts every finger,
// which pauses the run as a lift does.
TEST_F(WindowFrontEndTest, OnlyTheHoldingFingerOrAHiddenWindowPausesTheRun) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "the window hidden" : "a second finger's tap");
        raised.clear();
        WindowOptions o = Options();
        int frame = 0;
        float climbFrom = 0, climbed = 0;
        const auto finger = [](Uint32 type, SDL_FingerID id, Vec2 canvas) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.fingerId = id;
            e.tfinger.x = canvas.x / kCanvasWidth;  // fractions of the window
            e.tfinger.y = canvas.y / kCanvasHeight;
            Push(e);
        };
        o.beforeTick = [&](GameWorld& world) {
            ++frame;
            const Player& ball = *world.Playfield().GetPlayer();
            const Camera& camera = world.GetScene().Registry().Get<Camera>();
            const Vec2 onBall = camera.WorldToScreen(ball.Object().Position());
            if (frame == 60) finger(SDL_FINGERDOWN, 7, onBall);
            if (frame == 90) {
                climbFrom = camera.Object().Position().y;
                if (hide) {
                    SDL_Event e{};
                    e.type = SDL_WINDOWEVENT;
                    e.window.event = SDL_WINDOWEVENT_HIDDEN;
                    Push(e);
                } else {
                    finger(SDL_FINGERDOWN, 9, {600, 300});
                }
            }
            if (frame == 93 && !hide) finger(SDL_FINGERUP, 9, {600, 300});
            // An event pushed during a step is heard in the next frame's first step, and a slow
            // frame runs several steps: each check waits out a whole frame's steps.
            constexpr int aFrame = FixedSteps::MAX_STEPS_PER_FRAME + 1;
            if (frame == 93 + aFrame) {
                EXPECT_EQ(Raised("OnPlayerTouchUp"), hide);
            }
            if (frame == 150) {
                climbed = camera.Object().Position().y - climbFrom;
                EXPECT_EQ(ball.state, Player::State::PLAY);
                finger(SDL_FINGERUP, 7, onBall);
            }
            if (frame == 150 + aFrame) Quit();
        };
        EXPECT_EQ(WindowFrontEnd::Run(o), 0);
        EXPECT_TRUE(Raised("OnGameStart"));
        if (hide) {
            EXPECT_LT(climbed, 0.8f) << "the view eases to a stop";
        } else {
            EXPECT_GT(climbed, 1.0f) << "the climb went on";
        }
        EXPECT_TRUE(Raised("OnPlayerTouchUp"));
    }
}

// Without a GPU the game draws into the window's own memory, which a resize replaces: after one,
// the whole new surface shows the scene (the sky is never black), drawn at the new size.
TEST_F(WindowFrontEndTest, AResizedWindowIsDrawnWholeAtItsNewSize) {
    WindowOptions o = Options();
    int frame = 0;
    SDL_Window* window = nullptr;
    o.beforeTick = [&](GameWorld&) {
        ++frame;
        if (frame == 2) {  // the first step is taken while the window opens
            window = SDL_GetWindowFromID(1);
            for (Uint32 id = 2; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
            ASSERT_NE(window, nullptr);
        }
        if (frame == 20) SDL_SetWindowSize(window, 270, 480);
        if (frame == 30) {
            SDL_Surface* shown = SDL_GetWindowSurface(window);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, 270);
            ASSERT_EQ(shown->h, 480);
            int black = 0;
            for (int y = 0; y < shown->h; y += 7) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                                  static_cast<ptrdiff_t>(y) * shown->pitch);
                for (int x = 0; x < shown->w; ++x) black += (row[x] & 0x00FFFFFFu) == 0;
            }
            EXPECT_EQ(black, 0);
            Quit();
        }
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    // A slow frame under emulation runs several steps, and the frame that asks to quit ends its own.
    EXPECT_GE(frame, 30);
    EXPECT_LT(frame, 30 + FixedSteps::MAX_STEPS_PER_FRAME);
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
    // A slow frame (an emulated CPU, a loaded machine) catches up in several steps, and the frame
    // that asks to quit still finishes its own.
    EXPECT_GE(frames, 71);
    EXPECT_LT(frames, 71 + FixedSteps::MAX_STEPS_PER_FRAME);
}

// The world takes its first step while the window opens; the first frame only draws it, so it
// shows the world after exactly one step, as every later frame does.
TEST_F(WindowFrontEndTest, TheFirstFrameShowsTheWorldAfterOneStep) {
    for (const bool onlyTheFirst : {true, false}) {
        SCOPED_TRACE(onlyTheFirst ? "the first frame" : "two frames");
        WindowOptions o = Options();
        o.exitAfterFirstFrame = onlyTheFirst;
        std::vector<int64_t> ticked;  // frames ticked before each step
        o.beforeTick = [&](GameWorld& world) {
            ticked.push_back(world.GetScene().Time().frameCount);
            if (ticked.size() == 2) Quit();  // seen at the third frame's events
        };
        EXPECT_EQ(WindowFrontEnd::Run(o), 0);
        if (onlyTheFirst) {
            EXPECT_EQ(ticked, std::vector<int64_t>{0});
            continue;
        }
        // The second frame runs the fixed steps of the time the first one took (a slow first
        // frame: several, at most MAX_STEPS_PER_FRAME), one after another.
        ASSERT_GE(ticked.size(), 2u);
        EXPECT_LE(ticked.size(), 1u + FixedSteps::MAX_STEPS_PER_FRAME);
        for (size_t i = 0; i < ticked.size(); ++i) EXPECT_EQ(ticked[i], static_cast<int64_t>(i));
    }
}

// The first frame goes on screen before the fonts are found: it has no text, and a desktop's
// second frame has them (the home screen's white title, best score and hint words).
TEST_F(WindowFrontEndTest, TheSecondFrameHasTheTextsTheFirstHasNone) {
    WindowOptions o = Options();
    // The white pixels of the window before a step; a frame's steps all see the frame before it,
    // so each change of picture is the next frame. The screens ease in meanwhile, whatever the
    // number of steps, but nothing of them is white except the texts.
    std::vector<size_t> white;
    std::vector<Uint32> last;
    o.beforeTick = [&](GameWorld& world) {
        if (world.GetScene().Time().frameCount == 0 || white.size() == 2) return;  // before the first frame
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        std::vector<Uint32> shown;
        size_t whitePixels = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(row[x], surface->format, &r, &g, &b);
                whitePixels += std::min({r, g, b}) >= 250;
            }
            shown.insert(shown.end(), row, row + surface->w);
        }
        if (!white.empty() && shown == last) return;
        last = std::move(shown);
        white.push_back(whitePixels);
        if (white.size() == 2) Quit();
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    ASSERT_EQ(white.size(), 2u);
    // The field's white (the line, the ball's core) is in both, alike; the texts add to it.
    EXPECT_GT(white[1], white[0] + white[0] / 20) << "white pixels: " << white[0] << " then " << white[1];
}

}  // namespace
}  // namespace zentrak
