/*
 * Sets up the screens with local services and steps them by hand. The constructor registers the
 * services before Build() creates the panels that use them; Tap() and Back() push input and then
 * run one frame. Hub events pass through Record() into one list, which Raised() and Count() read.
 */
#include "ScreensFixture.h"

#include <algorithm>
#include <cmath>

#include "app/world/ScreensScene.h"
#include "core/RewardedVideoAds.h"
#include "platform/base/Services.h"
#include "platform/ui/Selectable.h"
#include "text/Localization.h"

namespace zentrak::test {
namespace {
// Record has no fixture to write to, so the list is shared by the tests and emptied by each
// constructor.
std::vector<std::string> raised;
void Record(const char* event, const char* payload) {
    // A payload is appended after a colon, as in "OnTotalCoinSet:107"; Count() compares this whole
    // text.
    raised.emplace_back(*payload ? std::string(event) + ":" + payload : std::string(event));
}
}  // namespace

ScreensFixture::ScreensFixture() {
    Registry().Set<PointerInput>(&input);
    Registry().Set<UiSystem>(&ui);
    Registry().Set<IAppControl>(&app);
    Registry().Set<IAnalytics>(&analytics);
    Registry().Set<INotifications>(&notifications);
    Registry().Set<IRewardedVideo>(&ads);
    Registry().Set<ILeaderboard>(&leaderboard);
    Registry().Set<IShareSheet>(&shareSheet);
    Registry().Set<IClipboard>(&clipboard);
    UseAssets(ZENTRAK_ASSETS_DIR);
    scene->AddSystem(FramePhase::Input, ui);
    scene->AddSystem(FramePhase::Tweens, ads);
    scene->AddSystem(FramePhase::Tweens, leaderboard);
    raised.clear();
    hub.SetRaiseObserver(&Record);
}

ScreensFixture::~ScreensFixture() {
    // The scene belongs to the base class and would otherwise outlive the services declared in
    // this one.
    scene.reset();
    hub.SetRaiseObserver(nullptr);
}

void ScreensFixture::Build() {
    scene->Load([](Scene& s) {
        RewardedVideoAds& videoAds = s.CreateObject("RewardedVideoAds").AddComponent<RewardedVideoAds>();
        ScreensScene::Build(s, &videoAds);
    });
}

void ScreensFixture::Frame() {
    const float dt = 1.0f / 60.0f;
    clock.Advance(dt);
    scene->Tick(dt);
    input.Clear();
    input.ClearBack();
}

void ScreensFixture::Seconds(float seconds) {
    // Rounded to whole frames: 0.38 s gives 22.8, so 23 frames run.
    for (int i = static_cast<int>(std::lround(seconds * 60)); i > 0; --i) Frame();
}

void ScreensFixture::Tap(const std::string& name) {
    Selectable* control = ui.FindControl(name);
    // On failure this leaves only Tap, without running a frame; the test itself goes on.
    ASSERT_NE(control, nullptr) << name;
    const Vec2 at = control->Rect()->WorldRect().Center();
    input.Push(9, PointerPhase::Down, at);
    input.Push(9, PointerPhase::Up, at);
    Frame();
}

void ScreensFixture::Back() {
    input.PressBack();
    Frame();
}

std::string ScreensFixture::LabelText(const std::string& name) {
    Label* label = ui.FindLabel(name);
    return label ? label->Text() : "<no label " + name + ">";
}

bool ScreensFixture::Shown(const std::string& panel) {
    SceneObject* o = scene->FindByName(panel);
    return o && o->ActiveInHierarchy();
}

std::vector<std::string>& ScreensFixture::Raised() {
    return raised;
}

int ScreensFixture::Count(const std::string& event) {
    return static_cast<int>(std::count(raised.begin(), raised.end(), event));
}

}  // namespace zentrak::test
