// The window shows a kept run and comes back: a click on home's best-run button swaps in the
// watching world at the end of the frame, Escape there leaves the replay (it does not close the
// window, as it does for a replay given on the command line) and the game is back home.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frontend/WindowFrontEnd.h"
#include "core/GameController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayShelf.h"
#include "support/GameTest.h"
#include "support/ReplaySupport.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

std::vector<std::string> raised;

void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

// A click at canvas point p in a window half the canvas's size.
void Click(Vec2 canvas) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(canvas.x * 0.5f);
        e.button.y = static_cast<Sint32>(canvas.y * 0.5f);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
}

void PushType(Uint32 type, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
}

TEST(WindowWatchTest, TheBestRunIsShownAndEscapeBringsTheGameBackHome) {
    test::TempDir data;
    const std::vector<Replay> runs = test::RecordRuns(test::Bot::Autopilot, 3, 1, 8);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(ReplayShelf(data.File("replays")).Keep(runs[0]));
    test::ResetGlobals();
    raised.clear();

    WindowOptions o;
    o.world.onRaise = [](const char* event, const char*) { raised.emplace_back(event); };
    o.width = 360;
    o.height = 640;
    o.seconds = 30;  // a safety bound
    o.world.dataDir = data.Path();
    o.world.assetsDir = ZENTRAK_ASSETS_DIR;
    enum class Stage { Home, Watching, Back } stage = Stage::Home;
    int frame = 0, watchedFrames = 0, homeFramesBefore = 0;
    long homesAtLeave = 0, readiesAtLeave = 0;
    const auto count = [](const char* event) { return std::count(raised.begin(), raised.end(), event); };
    o.beforeTick = [&](GameWorld& world) {
        ++frame;
        const Selectable* best = world.Ui().FindControl("HomePanel/buttonPanel/bestRunButton");
        switch (stage) {
            case Stage::Home:
                if (world.Watching()) {
                    stage = Stage::Watching;
                } else if (frame == 60 && best && best->Object().ActiveInHierarchy()) {
                    homeFramesBefore = frame;
                    Click(best->Rect()->WorldRect().Center());
                }
                break;
            case Stage::Watching:
                if (!world.Watching()) {
                    stage = Stage::Back;
                } else if (++watchedFrames == 30) {
                    homesAtLeave = count("OnGameHome");
                    readiesAtLeave = count("OnGameReady");
                    PushType(SDL_KEYDOWN, SDLK_ESCAPE);
                }
                break;
            case Stage::Back:
                if (count("OnGameReady") > readiesAtLeave || frame > 600) PushType(SDL_QUIT);
                break;
        }
    };
    EXPECT_EQ(WindowFrontEnd::Run(o), 0);
    EXPECT_EQ(homeFramesBefore, 60) << "home showed no best-run button";
    EXPECT_EQ(stage, Stage::Back) << "the window did not come back from the replay";
    EXPECT_GT(count("OnGameHome"), homesAtLeave) << "the game did not come back home";
    EXPECT_GT(count("OnGameReady"), readiesAtLeave) << "home did not settle";
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
