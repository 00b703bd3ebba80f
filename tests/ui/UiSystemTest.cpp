/*
 * Drives the UI system as a game frame would: widgets are built in a scene, finger events are
 * pushed into a PointerInput, a frame runs, and the tests check clicks, taken flags, rectangles
 * and the draw list. The fixture keeps one input and one UI system for the whole test, so a press
 * made in one frame still counts in the next. Touch points and world rectangles have y down, while
 * anchors, pivots and anchored positions have y up, so signs flip between them.
 */
#include <string>
#include <vector>

#include "platform/base/PointerInput.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// A canvas with the UI system in the input phase, as the game has it.
class UiTest : public test::GameTest {
protected:
    // The registry gets pointers to the fixture's own members, so a lookup there finds the same
    // input and UI system that the tests drive. As a system of the input phase, ui runs within the
    // frames that Touch asks for.
    UiTest() : ui(input) {
        Registry().Set<PointerInput>(&input);
        Registry().Set<UiSystem>(&ui);
        scene->AddSystem(FramePhase::Input, ui);
        canvas = &Canvas::Create(*scene, "Canvas");
    }
    // The scene comes from the base class and would outlive this class's members. It holds ui as a
    // system and buttons whose listeners write to clicks, so it has to go first.
    ~UiTest() override { scene.reset(); }

    // A button of size w x h centred at canvas point (cx, cy) (y down), counting its clicks.
    Button& MakeButton(SceneObject& parent, const std::string& name, float cx, float cy, float w = 100,
                       float h = 100) {
        SceneObject& o = parent.CreateChild(name);
        // Anchor and pivot are both the parent's top-left corner, so the centre is turned into a
        // top-left offset with y negated. For cx = cy = 200 and the default size the position is
        // (150, -150), and the button covers 150 to 250 on both axes.
        o.AddComponent<RectTransform>().Place({0, 1}, {w, h}, {cx - w / 2, -(cy - h / 2)});
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        // The name is captured by value because the listener outlives this call; clicks is reached
        // through the fixture.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // One frame with these finger events.
    void Touch(int finger, PointerPhase phase, Vec2 at) {
        input.Push(finger, phase, at);
        Frames(1);
        // The events are copied after the frame, when the UI has marked them, and before Clear
        // empties the input for the next Touch.
        lastEvents = input.Events();
        input.Clear();
    }
    // Takes two frames, so afterwards lastEvents holds the release only, not the press.
    void Tap(Vec2 at, int finger = 0) {
        Touch(finger, PointerPhase::Down, at);
        Touch(finger, PointerPhase::Up, at);
    }

    // Must stay declared before ui, which is constructed from it and is destroyed before it.
    PointerInput input;
    UiSystem ui;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
    std::vector<PointerEvent> lastEvents;
};

// The expected rectangles assume a 720 x 1280 canvas. Parked below: the centre is 1200 under the
// canvas centre, at y = 640 + 1200 = 1840, so the top is 1840 - 200 = 1640. Bottom pivot: the
// height halves to 50 and the lower edge stays at 1280, so the top is 1230. With stretched anchors
// sizeDelta is added to the parent's size: 720 - 96 = 624.
TEST_F(UiTest, WorldRectFollowsAnchorsPivotScaleAndParents) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position, scale;
        UiRect expected;
    };
    const Case cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {1, 1},
         {260, 590, 200, 100}},
        {"top-left anchor, y up", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {1, 1}, {10, 20, 100, 50}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-96, -96},
         {0, 0},
         {1, 1},
         {48, 48, 624, 1184}},
        {"parked below",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {600, 400},
         {0, -1200},
         {1, 1},
         {60, 1640, 600, 400}},
        {"scaled about the pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {0.5f, 0.5f},
         {310, 615, 100, 50}},
        {"scaled about a bottom pivot",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {200, 100},
         {0, 0},
         {0.5f, 0.5f},
         {310, 1230, 100, 50}},
    };
    for (const Case& c : cases) {
        SceneObject& o = canvas->Object().CreateChild(c.what);
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.SetAnchoredPosition(c.position);
        r.SetScale(c.scale);
        EXPECT_EQ(r.WorldRect(), c.expected) << c.what;
    }
}

TEST_F(UiTest, ChildIsLaidOutInItsScaledParent) {
    SceneObject& panel = canvas->Object().CreateChild("panel");
    auto& pr = panel.AddComponent<RectTransform>();
    // The panel covers x 160 to 560 and y 440 to 840, so a 100 x 100 child in its top-right corner
    // starts at (460, 440).
    pr.Place({0.5f, 0.5f}, {400, 400});
    SceneObject& child = panel.CreateChild("child");
    auto& cr = child.AddComponent<RectTransform>();
    cr.Place({1, 1}, {100, 100});  // top-right corner of the panel
    EXPECT_EQ(cr.WorldRect(), (UiRect{460, 440, 100, 100}));

    // Halved about (360, 640), the panel covers x 260 to 460 and y 540 to 740. The child is now 50
    // wide, so its left edge is 460 - 50 = 410.
    pr.SetScale({0.5f, 0.5f});  // the panel shrinks towards its centre, the child with it
    EXPECT_EQ(cr.WorldRect(), (UiRect{410, 540, 50, 50}));
    EXPECT_EQ(cr.WorldScale(), Vec2(0.5f, 0.5f));

    // Size is in the widget's own units: the panel's scale of 0.5 shows in WorldRect but not here.
    // SetHeight must also give exactly 100 when the anchors span the parent's 400.
    cr.SetSize({120, 80});
    EXPECT_EQ(cr.Size(), Vec2(120, 80));
    auto& stretched = panel.CreateChild("fill").AddComponent<RectTransform>();
    stretched.Stretch();
    stretched.SetHeight(100);
    EXPECT_EQ(stretched.Size(), Vec2(400, 100));
}

TEST_F(UiTest, PressAndReleaseOnTheSameButtonClicks) {
    MakeButton(canvas->Object(), "a", 200, 200);
    MakeButton(canvas->Object(), "b", 500, 200);

    Tap({200, 200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    // Pressed on a, released on b: neither clicks.
    clicks.clear();
    // The press stays with the button it began on. Moving over b does not hand it over, and
    // releasing there ends it without a click.
    Touch(0, PointerPhase::Down, {200, 200});
    EXPECT_TRUE(ui.FindButton("a")->IsPressed());
    Touch(0, PointerPhase::Move, {500, 200});
    Touch(0, PointerPhase::Up, {500, 200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ui.FindButton("a")->IsPressed());

    // Slid off and back before the release: still a click.
    Touch(0, PointerPhase::Down, {200, 200});
    Touch(0, PointerPhase::Move, {600, 900});
    Touch(0, PointerPhase::Up, {210, 190});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

// The last widget drawn at a point gets the tap. (220, 220) lies in "under" (200 to 400) but
// outside "over" (250 to 350), and (180, 680) lies in "parent" but outside "child" (250 to 350 by
// 750 to 850).
TEST_F(UiTest, TopMostWidgetTakesThePress) {
    MakeButton(canvas->Object(), "under", 300, 300, 200, 200);
    MakeButton(canvas->Object(), "over", 300, 300, 100, 100);  // later sibling: drawn over
    Button& parent = MakeButton(canvas->Object(), "parent", 300, 800, 300, 300);
    MakeButton(parent.Object(), "child", 150, 150, 100, 100);  // the parent's centre

    Canvas& top = Canvas::Create(*scene, "Top", 10);
    Canvas& bottom = Canvas::Create(*scene, "Bottom", -10);  // made last, drawn first
    MakeButton(top.Object(), "topCanvas", 600, 1100);
    MakeButton(bottom.Object(), "bottomCanvas", 600, 1100);
    MakeButton(canvas->Object(), "middleCanvas", 600, 1100);

    const struct {
        Vec2 at;
        const char* clicked;
    } cases[] = {
        {{300, 300}, "over"},   {{220, 220}, "under"},      {{300, 800}, "child"},
        {{180, 680}, "parent"}, {{600, 1100}, "topCanvas"},
    };
    for (const auto& c : cases) {
        clicks.clear();
        Tap(c.at);
        EXPECT_EQ(clicks, (std::vector<std::string>{c.clicked})) << c.clicked;
    }

    // Switching a canvas off takes its widgets out of the hit test. The next canvas by sort order
    // wins, even though the bottom one was made after it.
    top.Object().SetActive(false);
    clicks.clear();
    Tap({600, 1100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"middleCanvas"}));
}

TEST_F(UiTest, DisabledAndNonInteractableButtonsSwallowTheTouchWithoutClicking) {
    Button& disabled = MakeButton(canvas->Object(), "disabled", 200, 200);
    Button& locked = MakeButton(canvas->Object(), "locked", 500, 200);
    // Two separate switches, the component's enabled state and the button's interactable flag,
    // have to behave alike for touches.
    disabled.SetEnabled(false);
    locked.interactable = false;
    MakeButton(canvas->Object(), "hidden", 350, 600).Object().SetActive(false);

    for (Vec2 at : {Vec2(200, 200), Vec2(500, 200)}) {
        Touch(0, PointerPhase::Down, at);
        ASSERT_EQ(lastEvents.size(), 1u);
        EXPECT_TRUE(lastEvents[0].taken);
        // The hold is kept per finger and outlasts Clear, which Touch has already called. It ends
        // with the release, though the release event itself is still marked taken.
        EXPECT_TRUE(input.IsHeldByUi(0));
        Touch(0, PointerPhase::Up, at);
        EXPECT_TRUE(lastEvents[0].taken);
        EXPECT_FALSE(input.IsHeldByUi(0));
    }
    EXPECT_TRUE(clicks.empty());

    // A hidden button neither clicks nor takes the touch.
    Touch(0, PointerPhase::Down, {350, 600});
    EXPECT_FALSE(lastEvents[0].taken);
    EXPECT_FALSE(input.IsHeldByUi(0));
    Touch(0, PointerPhase::Up, {350, 600});

    // Switched on again, both click.
    disabled.SetEnabled(true);
    locked.interactable = true;
    Tap({200, 200});
    Tap({500, 200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"disabled", "locked"}));
}

TEST_F(UiTest, ButtonDisabledWhileHeldDoesNotClickOnRelease) {
    Button& b = MakeButton(canvas->Object(), "b", 200, 200);
    Touch(0, PointerPhase::Down, {200, 200});
    b.SetEnabled(false);  // a panel starting its slide
    EXPECT_FALSE(b.IsPressed());
    // Enabled again before the release, so the missing click can only come from the press dropped
    // by disabling, not from a button that is off when the finger lifts.
    b.SetEnabled(true);
    Touch(0, PointerPhase::Up, {200, 200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(lastEvents[0].taken);  // the release still belongs to the UI
}

TEST_F(UiTest, TouchOnTheUiNeverReachesWhatIsBehindIt) {
    MakeButton(canvas->Object(), "b", 200, 200);
    // A modal blocker: a transparent full-screen image over everything.
    SceneObject& blocker = canvas->Object().CreateChild("blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    // Zero alpha does not let touches through: an image blocks by its rectangle, not by what can
    // be seen of it.
    blocker.AddComponent<Image>().color = {0, 0, 0, 0};
    blocker.SetActive(false);

    // Empty canvas: the touch is left for the play field, and so are its moves.
    Touch(1, PointerPhase::Down, {600, 1000});
    EXPECT_FALSE(lastEvents[0].taken);
    Touch(1, PointerPhase::Move, {100, 200});  // dragging over a button does not steal it
    EXPECT_FALSE(lastEvents[0].taken);
    // Lifted right on the button, but who owns a finger is settled at its press, so the release
    // stays free too.
    Touch(1, PointerPhase::Up, {200, 200});
    EXPECT_FALSE(lastEvents[0].taken);
    EXPECT_TRUE(clicks.empty());

    // Pressed on the button: every event of that finger belongs to the UI, the others do not.
    input.Push(0, PointerPhase::Down, {200, 200});
    input.Push(1, PointerPhase::Down, {600, 1000});
    Frames(1);
    EXPECT_TRUE(input.Events()[0].taken);
    EXPECT_FALSE(input.Events()[1].taken);
    input.Clear();
    Touch(0, PointerPhase::Move, {600, 1000});
    EXPECT_TRUE(lastEvents[0].taken);
    Touch(0, PointerPhase::Up, {600, 1000});
    EXPECT_TRUE(lastEvents[0].taken);

    blocker.SetActive(true);
    Touch(2, PointerPhase::Down, {600, 1000});
    EXPECT_TRUE(lastEvents[0].taken);
    Touch(2, PointerPhase::Up, {600, 1000});
    Tap({200, 200});
    EXPECT_TRUE(clicks.empty());  // the button is under the blocker
}

// The dialog covers y 460 to 820. At -700 the button's top is at 1160 and its centre at (360,
// 1210): on the canvas but clipped away. At -150 the centre is (360, 660), inside the dialog.
TEST_F(UiTest, ClippedChildOutsideItsClipCanBeNeitherSeenNorTapped) {
    SceneObject& dialog = canvas->Object().CreateChild("dialog");
    auto& rect = dialog.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, {600, 360});
    rect.clipChildren = true;
    Button& parked = MakeButton(dialog, "parked", 300, 180);
    parked.Rect()->anchorMin = parked.Rect()->anchorMax = parked.Rect()->pivot = {0.5f, 1};
    parked.Rect()->SetAnchoredPosition({0, -700});  // far below the dialog, still on the canvas
    const UiRect wholeCanvas{0, 0, kCanvasWidth, kCanvasHeight};
    // Makes sure that the missed tap is due to the clip and not to a point off the canvas.
    ASSERT_TRUE(wholeCanvas.Contains(parked.Rect()->WorldRect().Center()));

    Tap(parked.Rect()->WorldRect().Center());
    EXPECT_TRUE(clicks.empty());
    // The dialog has no image of its own, so nothing else there takes the touch.
    EXPECT_FALSE(lastEvents[0].taken);

    parked.Rect()->SetAnchoredPosition({0, -150});
    Tap(parked.Rect()->WorldRect().Center());
    EXPECT_EQ(clicks, (std::vector<std::string>{"parked"}));
}

TEST_F(UiTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    SceneObject& o = canvas->Object().CreateChild("sound");
    o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {110, 110});
    o.AddComponent<Image>().shape = ImageShape::Circle;
    Toggle& t = o.AddComponent<Toggle>();
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // Setting the value it already has must not notify. The two taps then report false and true,
    // SetIsOn(false) reports false, and the last call changes the state silently.
    t.SetIsOn(true);  // already on
    Tap({360, 640});
    Tap({360, 640});
    t.SetIsOn(false);
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(t.IsOn());
    EXPECT_EQ(ui.FindToggle("sound"), &t);
    EXPECT_EQ(ui.FindButton("sound"), nullptr);
}

TEST_F(UiTest, WidgetsAreFoundByNameOrAncestorPathActiveFirst) {
    SceneObject& result = canvas->Object().CreateChild("ResultPanel");
    result.AddComponent<RectTransform>().Stretch();
    SceneObject& card = result.CreateChild("mainPanel");
    card.AddComponent<RectTransform>().Stretch();
    Button& resultClose = MakeButton(card, "closeButton", 100, 100);
    SceneObject& shop = canvas->Object().CreateChild("ShopPanel");
    shop.AddComponent<RectTransform>().Stretch();
    Button& shopClose = MakeButton(shop, "closeButton", 100, 100);
    SceneObject& title = card.CreateChild("titleText");
    title.AddComponent<RectTransform>();
    Label& label = title.AddComponent<Label>();

    // A path may skip levels, here mainPanel, but the names it gives must be ancestors in that
    // order.
    EXPECT_EQ(ui.FindButton("ResultPanel/closeButton"), &resultClose);
    EXPECT_EQ(ui.FindButton("ShopPanel/closeButton"), &shopClose);
    EXPECT_EQ(ui.FindButton("Canvas/ResultPanel/mainPanel/closeButton"), &resultClose);
    EXPECT_EQ(ui.FindButton("mainPanel/ResultPanel/closeButton"), nullptr);  // order matters
    EXPECT_EQ(ui.FindButton("ShopPanel/titleText"), nullptr);
    EXPECT_EQ(ui.FindLabel("titleText"), &label);
    EXPECT_EQ(ui.FindObject("ResultPanel/mainPanel"), &card);

    result.SetActive(false);
    EXPECT_EQ(ui.FindButton("closeButton"), &shopClose);  // the active one
    // With both panels off the lookup does not fail: it falls back to an inactive match, the one
    // built first.
    shop.SetActive(false);
    EXPECT_EQ(ui.FindButton("closeButton"), &resultClose);
}

TEST_F(UiTest, DrawListIsInDrawOrderAndTellsPressedAndDimmedControls) {
    Button& a = MakeButton(canvas->Object(), "a", 200, 200);
    SceneObject& icon = a.Object().CreateChild("icon");
    icon.AddComponent<RectTransform>().Stretch();
    icon.AddComponent<Image>().shape = ImageShape::Icon;
    MakeButton(canvas->Object(), "b", 500, 200).interactable = false;

    // Three items: the image of a, its icon, then b. Parents come before their children, and
    // siblings follow in creation order.
    const auto& items = ui.DrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(&items[0].graphic->Object(), &a.Object());
    EXPECT_EQ(items[1].graphic->Object().Name(), "icon");
    EXPECT_EQ(items[1].control, &a);  // the icon belongs to its button
    EXPECT_EQ(items[2].AlphaFactor(), UiSystem::kDimmedAlpha);
    Touch(0, PointerPhase::Down, {200, 200});
    // The touch lands on the icon that fills the button, yet the press belongs to a, and the icon
    // shrinks with it.
    EXPECT_LT(ui.DrawList()[1].PressScale(), 1.0f);
    Touch(0, PointerPhase::Up, {200, 200});
    EXPECT_EQ(ui.DrawList()[1].PressScale(), 1.0f);
}

}  // namespace
}  // namespace zentrak
