/*
 * Lays a bar of five buttons over a replay and turns presses into writes to the shared
 * WatchControls: a speed, a skip to the end or a wish to leave. The panel carries none of these
 * out itself. It keeps a plain pointer to the controls, which must outlive it. Update reads the
 * speed back, so the highlighted button also follows a change made elsewhere.
 */
#include "screens/WatchPanel.h"

#include <string>

#include "platform/base/SceneObject.h"
#include "platform/services/ReplayWatching.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"

namespace zentrak {
namespace {

constexpr float BUTTON = 104;  // a thumb's target, five in the safe width
constexpr float STEP = 124;
constexpr Color BAR = Color::FromBytes(10, 14, 30, 170);

float Slot(int i) {
    // Slot 2 is the middle of the bar: slots 0 to 4 lie at -248, -124, 0, 124 and 248. With half a
    // button added, the row reaches 300 to each side, inside the bar's 330.
    return (static_cast<float>(i) - 2.0f) * STEP;
}

// A round button with a short caption instead of an icon ("2x").
Button& CaptionButton(SceneObject& parent, const char* name, Vec2 position, std::string caption) {
    using namespace layout;
    RectTransform& r = F::Rect(parent, name, CENTER, {BUTTON, BUTTON}, position);
    Image& image = r.Object().AddComponent<Image>();
    image.shape = ImageShape::Circle;
    image.shadow = 6;
    image.color = UiColors::ROUND;
    F::Text(r.Object(), "caption", CENTER, {BUTTON, BUTTON}, {0, 0}, 40, FontRole::Display).text =
        std::move(caption);
    return r.Object().AddComponent<Button>();
}

}  // namespace

void WatchPanel::Build(Scene& scene, WatchControls& controls) {
    using namespace layout;
    SceneObject& canvas = Canvas::Create(scene, "WatchCanvas", kSortOrder).Object();
    SceneObject& root = PanelRoot(canvas, "WatchPanel");
    // Alpha 0 leaves the replay untinted under the blocker.
    F::Blocker(root, "blocker", Color{0, 0, 0, 0});
    WatchPanel& panel = root.AddComponent<WatchPanel>();
    // Must be set before the first Update or button press, since both use the pointer without a
    // null check.
    panel.controls = &controls;
    SceneObject& bar =
        F::Card(root, "bar", BOTTOM, {660, BAR_HEIGHT}, {0, 48 + BAR_HEIGHT / 2}, BAR).Object();
    const char* names[] = {"speed1Button", "speed2Button", "speed4Button"};
    for (int i = 0; i < 3; ++i) {
        // The caption follows SPEEDS but the object name is fixed, so a changed speed alters what
        // the player reads and not the path by which the button is found.
        const int speed = WatchControls::SPEEDS[i];
        panel.speedButtons[static_cast<size_t>(i)] =
            &CaptionButton(bar, names[i], {Slot(i), 0}, std::to_string(speed) + "\u00d7");
    }
    panel.skipButton = &F::RoundButton(bar, "skipButton", CENTER, {Slot(3), 0}, Icons::STEP_FORWARD, BUTTON);
    panel.backButton = &F::RoundButton(bar, "backButton", CENTER, {Slot(4), 0}, Icons::CHEVRON_LEFT, BUTTON,
                                       UiColors::ROUND, UiColors::ACCENT);
}

void WatchPanel::Awake() {
    // Each listener keeps its own copy of the speed. It only writes the value; the colours change
    // when Update next runs ShowSpeed.
    for (size_t i = 0; i < speedButtons.size(); ++i)
        if (Button* b = speedButtons[i])
            b->onClick.AddListener([this, speed = WatchControls::SPEEDS[i]] { controls->speed = speed; });
    if (skipButton) skipButton->onClick.AddListener([this] { controls->skipToEnd = true; });
    if (backButton) backButton->onClick.AddListener([this] { controls->leave = true; });
}

void WatchPanel::OnDestroy() {
    for (Button* b : speedButtons)
        if (b) b->onClick.RemoveAllListeners();
    for (Button* b : {skipButton, backButton})
        if (b) b->onClick.RemoveAllListeners();
}

void WatchPanel::Update() {
    // There is no isTransition check as in ResultPanel, because this panel never slides.
    if (BackKeyDown()) {
        TakeBackKey();
        controls->leave = true;
    }
    ShowSpeed();
}

// The speed playing is the filled button.
void WatchPanel::ShowSpeed() {
    // Colours are touched only when the speed has changed. The first call therefore paints the
    // buttons only if shownSpeed_ starts out different from the controls' speed.
    if (controls->speed == shownSpeed_) return;
    shownSpeed_ = controls->speed;
    for (size_t i = 0; i < speedButtons.size(); ++i) {
        Button* b = speedButtons[i];
        if (!b) continue;
        // Going from speed 1 to 2 puts the first button back to its plain colours and fills the
        // second; a speed that is not in SPEEDS leaves all of them plain.
        const bool on = WatchControls::SPEEDS[i] == shownSpeed_;
        if (auto* image = b->Object().GetComponent<Image>())
            image->color = on ? UiColors::ACCENT2 : UiColors::ROUND;
        // Found by the name CaptionButton gives it; if the two names differ, the text colour
        // silently stops following the speed.
        if (SceneObject* caption = b->Object().Find("caption"))
            if (auto* label = caption->GetComponent<Label>())
                label->color = on ? UiColors::WHITE : UiColors::INK;
    }
}

}  // namespace zentrak
