/*
 * Builds a whole GameWorld for each test and drives it one frame at a time, with input queued
 * first and a tick then consuming it. Events the game raises pass through a free callback into a
 * journal at namespace scope, which the waiting, counting and asserting helpers read back. Start
 * must come first, since every helper that touches the world uses the pointer it creates. The ball
 * helpers share a finger position and a held flag, and while the flag is set each Frame repeats
 * that finger's position.
 */
#include "GameFlowFixture.h"

#include <algorithm>
#include <cmath>

#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "playfield/Player.h"

namespace zentrak::test {
namespace {

// Lives outside the fixture because the callback that fills it is a plain function without a
// fixture pointer. Start empties it, so one test's events don't reach the next.
std::vector<std::string> journal;

// Reported every held frame or every piece passed: noise for the flow.
bool Chatter(const char* event) {
    const std::string e = event;
    return e == "OnPlayerTouchDown" || e == "OnLevelItemUpdate";
}

void Record(const char* event, const char* payload) {
    if (Chatter(event)) return;
    // With payload "5", OnBonusCoin is kept as "OnBonusCoin:5"; with an empty one it is the bare
    // name. The payload must not be null.
    journal.emplace_back(*payload ? std::string(event) + ":" + payload : std::string(event));
}

}  // namespace

GameFlowFixture::~GameFlowFixture() {
    world_.reset();
}

void GameFlowFixture::Start(const FlowOptions& options) {
    journal.clear();
    GameWorldOptions o;
    o.ads = options.ads;
    o.systemLanguage = options.language;
    o.dataDir = options.dataDir;
    o.onRaise = &Record;
    world_ = std::make_unique<GameWorld>(o);
    // Values go in before Build, so the game starts with them. A zero is not written, so a store
    // file in dataDir keeps the total it already has.
    if (options.coins) world_->Store().SetInt("coin", options.coins);
    if (options.playTime) world_->Store().SetInt("play_time", options.playTime);
    for (const auto& [key, value] : options.stored) world_->Store().SetInt(key, value);
    // The wrapper comes after the seeding, which therefore bypasses it, and before Build. Only the
    // address is registered, so the returned store must outlive its use by the world.
    if (options.wrapStore) Registry().Set<IPreferenceStore>(&options.wrapStore(world_->Store()));
    world_->Build();
}

void GameFlowFixture::Frame() {
    // A held finger reports every frame, as a real one does.
    if (holding_) world_->Input().Push(kFinger, PointerPhase::Move, finger_);
    world_->Tick();
}

void GameFlowFixture::Seconds(float seconds) {
    // Sixty frames make a second: 1.7 gives 102. Rounding keeps a float product just under a whole
    // number from losing a frame.
    for (int i = static_cast<int>(std::lround(seconds * 60)); i > 0; --i) Frame();
}

bool GameFlowFixture::RunUntil(const std::string& event, float seconds) {
    // Starting from the present count means an earlier occurrence does not end the wait.
    const int before = Count(event);
    for (int i = static_cast<int>(std::lround(seconds * 60)); i > 0 && Count(event) == before; --i) Frame();
    return Count(event) > before;
}

void GameFlowFixture::Tap(const std::string& name) {
    Selectable* control = world_->Ui().FindControl(name);
    ASSERT_NE(control, nullptr) << name;
    // Only being shown is required. A locked control can still be tapped, which lets tests check
    // that nothing happens.
    ASSERT_TRUE(control->Object().ActiveInHierarchy()) << name << " is not shown";
    TapControl(*control);
}

void GameFlowFixture::TapControl(Selectable& control) {
    const Vec2 at = control.Rect()->WorldRect().Center();
    // Press and release are queued for the same frame. The finger id differs from kFinger, so a
    // tap works while the ball is held.
    world_->Input().Push(31, PointerPhase::Down, at);
    world_->Input().Push(31, PointerPhase::Up, at);
    Frame();
}

std::vector<Selectable*> GameFlowFixture::TappableControls() {
    std::vector<Selectable*> controls;
    Selectable* quit = world_->Ui().FindControl("ExitPanel/yesButton");
    for (const UiDrawItem& item : world_->Ui().DrawList()) {
        Selectable* c = item.control;
        if (!c || c == quit || !item.Visible() || !c->IsClickable()) continue;
        // Several drawn items can belong to one control; it is listed once, at its first place in
        // the draw list.
        if (std::find(controls.begin(), controls.end(), c) == controls.end()) controls.push_back(c);
    }
    return controls;
}

void GameFlowFixture::TapBoth(const std::string& first, const std::string& second) {
    Selectable* a = world_->Ui().FindControl(first);
    Selectable* b = world_->Ui().FindControl(second);
    ASSERT_TRUE(a && b) << first << ", " << second;
    const Vec2 atA = a->Rect()->WorldRect().Center(), atB = b->Rect()->WorldRect().Center();
    // Both presses precede both releases, so the two taps overlap.
    world_->Input().Push(31, PointerPhase::Down, atA);
    world_->Input().Push(30, PointerPhase::Down, atB);
    world_->Input().Push(31, PointerPhase::Up, atA);
    world_->Input().Push(30, PointerPhase::Up, atB);
    Frame();
}

bool GameFlowFixture::Clickable(const std::string& name) {
    Selectable* control = world_->Ui().FindControl(name);
    return control && control->IsClickable();
}

bool GameFlowFixture::Tappable(const std::string& name) {
    Selectable* control = world_->Ui().FindControl(name);
    if (!control || !control->IsClickable()) return false;
    const UiDrawItem* hit = world_->Ui().HitTest(control->Rect()->WorldRect().Center());
    return hit && hit->control == control;
}

void GameFlowFixture::Back() {
    world_->Input().PressBack();
    Frame();
}

void GameFlowFixture::AdvanceClock(int seconds) {
    world_->Clock()->AdvanceSeconds(seconds);
}

std::string GameFlowFixture::Label(const std::string& name) {
    // The type is qualified because inside this method Label names the method itself.
    zentrak::Label* label = world_->Ui().FindLabel(name);
    return label ? label->Text() : "<no label " + name + ">";
}

bool GameFlowFixture::Shown(const std::string& object) {
    // A path of names ("BonusPanel/ratePanel") is looked up among the widgets.
    SceneObject* o = object.find('/') == std::string::npos ? world_->GetScene().FindByName(object)
                                                           : world_->Ui().FindObject(object);
    // An unknown name counts as not shown, so a misspelt one also gives false.
    return o && o->ActiveInHierarchy();
}

Vec2 GameFlowFixture::BallOnCanvas() {
    SceneObject* ball = world_->GetScene().FindWithTag("Player");
    // ASSERT needs a function returning void, so this one records the failure and returns the
    // origin.
    EXPECT_NE(ball, nullptr);
    return ball ? Registry().Get<Camera>().WorldToScreen(ball->Position()) : Vec2(0);
}

void GameFlowFixture::TouchBall() {
    finger_ = BallOnCanvas();
    world_->Input().Push(kFinger, PointerPhase::Down, finger_);
    world_->Tick();
    // Set after the press has been ticked; from here each Frame sends a Move for this finger.
    holding_ = true;
}

void GameFlowFixture::MoveFinger(Vec2 by) {
    // The new position reaches the game only while the finger is held, through the Move that Frame
    // pushes.
    finger_ += by;
    Frame();
}

void GameFlowFixture::LiftFinger() {
    holding_ = false;
    world_->Input().Push(kFinger, PointerPhase::Up, finger_);
    world_->Tick();
}

void GameFlowFixture::LoseBall() {
    // Sideways, a line's width a frame: the ball leaves the floor and is lost four frames later.
    const int before = Count("OnGameOver");
    // Gives up after 120 frames, two seconds of play.
    for (int i = 0; i < 120 && Count("OnGameOver") == before; ++i) MoveFinger({40, 0});
    ASSERT_GT(Count("OnGameOver"), before) << "the ball was not lost";
    LiftFinger();
}

void GameFlowFixture::AutopilotRun(float heldSeconds) {
    PlayfieldScene& field = world_->Playfield();
    field.SetAutopilot(true, world_->Input(), 3);
    field.GetAutopilot()->SetRunLimit(heldSeconds);
    const size_t before = std::count(journal.begin(), journal.end(), "OnGameOver");
    for (int i = 0; i < 60 * 60 && size_t(Count("OnGameOver")) == before; ++i) world_->Tick();
    // Switched off before the check, so a run that never ended doesn't leave the autopilot
    // steering.
    field.SetAutopilot(false, world_->Input(), 3);
    ASSERT_GT(size_t(Count("OnGameOver")), before) << "the autopilot's run did not end";
}

std::vector<std::string> GameFlowFixture::Journal() const {
    return journal;
}

std::vector<std::string> GameFlowFixture::Journal(const std::vector<std::string>& only) const {
    std::vector<std::string> kept;
    for (const std::string& e : journal) {
        // Matches the part before the colon, so "OnBonusCoin" keeps "OnBonusCoin:5".
        const std::string name = e.substr(0, e.find(':'));
        if (std::find(only.begin(), only.end(), name) != only.end()) kept.push_back(e);
    }
    return kept;
}

void GameFlowFixture::ClearJournal() {
    journal.clear();
}

int GameFlowFixture::Count(const std::string& event) const {
    // Compares whole entries: "OnBonusCoin" does not count "OnBonusCoin:5".
    return static_cast<int>(std::count(journal.begin(), journal.end(), event));
}

bool GameFlowFixture::Logged(const std::string& line) const {
    return Log::Contains(line);
}

void GameFlowFixture::ReachReady(const FlowOptions& options) {
    Start(options);
    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    Frame();
}

void GameFlowFixture::ReachFirstOffer() {
    // One second past the placeholder offer's twelve, so it has run out by the return home.
    AdvanceClock(13);
    Tap("HomePanel/shopButton");
    // Thirty frames outlast the 0.4 s slide, so the close button responds.
    Seconds(0.5f);
    Tap("ShopPanel/closeButton");
    ASSERT_TRUE(RunUntil("OnGameBonus", 1.0f));
}

void GameFlowFixture::ReachResult() {
    TouchBall();
    Seconds(0.3f);
    LoseBall();
    // The result event must already be in the journal when LoseBall returns; a long run would lead
    // to the continue screen instead.
    ASSERT_TRUE(Saw("OnGameResult"));
    Seconds(1.7f);
}

}  // namespace zentrak::test
