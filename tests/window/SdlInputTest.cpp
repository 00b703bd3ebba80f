/*
 * Feeds hand-built SDL events to the input translator and checks the finger events and back-key
 * presses that come out. Helpers fill in an SDL_Event, and Feed passes it through the translator
 * with a fixed viewport into one pointer queue, which the tests then read. The fixture is built
 * anew for each test, so finger ids and queued events start fresh, but within a test they build up
 * in feeding order.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace zentrak {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { viewport.Resize({360, 640}, {720, 1280}); }  // HiDPI: window points are half

    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that matches the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window, not points: 0.25, 0.75 lands on canvas
    // pixel 180, 960 here.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        return e;
    }
    SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    void Feed(const SDL_Event& e) { in.Handle(e, viewport, pointer); }

    CanvasViewport viewport;
    SdlInput in;
    PointerInput pointer;
};

TEST_F(SdlInputTest, MouseIsFingerZeroInCanvasPixels) {
    Feed(Mouse(SDL_MOUSEMOTION, 10, 10));  // hovering: no finger
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 180, 320));
    Feed(Mouse(SDL_MOUSEMOTION, 190, 330));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 190, 330, SDL_BUTTON_RIGHT));  // other buttons are not fingers
    Feed(Mouse(SDL_MOUSEBUTTONUP, 200, 340));
    Feed(Mouse(SDL_MOUSEMOTION, 220, 340));
    auto& ev = pointer.Events();
    // Six events go in and three come out: the hover, the right button and the motion after
    // release add nothing. The assert also guards the indexing below.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    EXPECT_EQ(ev[0].position, Vec2(360, 640));
    EXPECT_EQ(ev[1].phase, PointerPhase::Move);
    EXPECT_EQ(ev[2].phase, PointerPhase::Up);
    EXPECT_EQ(ev[2].position, Vec2(400, 680));
    for (auto& e : ev) EXPECT_EQ(e.finger, 0);
}

TEST_F(SdlInputTest, TouchesGetSmallFingerIdsThatAreReused) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    Feed(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    // Finger 77 still holds id 1, so the lowest free id is 0.
    Feed(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));      // takes the freed id 0
    Feed(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // never went down: ignored
    auto& ev = pointer.Events();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].finger, 0);
    EXPECT_EQ(ev[0].position, Vec2(360, 640));
    EXPECT_EQ(ev[1].finger, 1);
    EXPECT_EQ(ev[1].position, Vec2(180, 960));
    EXPECT_EQ(ev[2].finger, 0);
    EXPECT_EQ(ev[2].phase, PointerPhase::Move);
    EXPECT_EQ(ev[3].phase, PointerPhase::Up);
    EXPECT_EQ(ev[4].finger, 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotASecondFinger) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // The same spot as the touch, 0.5 of 360 by 640 points; SDL marks such copies with
    // SDL_TOUCH_MOUSEID.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(pointer.Events().size(), 1u);
}

TEST_F(SdlInputTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    const SDL_Keycode keys[] = {SDLK_ESCAPE, SDLK_AC_BACK};
    for (SDL_Keycode k : keys) {
        // Without this, the press left by the first key would let the second pass unhandled.
        pointer.ClearBack();
        Feed(Key(k));
        EXPECT_TRUE(pointer.BackPressed()) << k;
    }
    pointer.ClearBack();
    Feed(Key(SDLK_ESCAPE, 1));  // a held key repeating is not a new press
    Feed(Key(SDLK_SPACE));
    EXPECT_FALSE(pointer.BackPressed());
}

}  // namespace
}  // namespace zentrak
