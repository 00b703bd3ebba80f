#pragma once
// ScreensFixture: the screens' part of the scene on its own (no hub start-up, no play field), with
// the local services they use. Tests raise the hub events a run would raise and drive the widgets
// through the UI's input, as a finger would.

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/PointerInput.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/services/LeaderboardLocal.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "platform/services/ShareSheetLocal.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "support/GameTest.h"

namespace zentrak::test {

class ScreensFixture : public GameTest {
protected:
    ScreensFixture();
    ~ScreensFixture() override;

    // Loads the canvas and the panels.
    void Build();
    // One frame of 1/60 s with the input pushed so far; then the input is cleared.
    void Frame();
    void Seconds(float seconds);
    // Presses and releases the centre of the named control in one frame.
    void Tap(const std::string& name);
    void Back();

    std::string LabelText(const std::string& name);
    bool Shown(const std::string& panel);
    // Hub events raised since the last Clear, by name.
    std::vector<std::string>& Raised();
    int Count(const std::string& event);

    template <class T>
    T& Panel(const char* name) {
        return *scene->FindByName(name)->GetComponent<T>();
    }

    PointerInput input;
    UiSystem ui{input};
    HeadlessAppControl app;
    RecordingAnalytics analytics;
    MemoryNotifications notifications{&clock};
    RewardedVideoSimulator ads;
    LeaderboardLocal leaderboard{{}, &clock};
    ShareSheetLocal shareSheet{&Registry()};
    RecordingClipboard clipboard;
};

}  // namespace zentrak::test
