/*
 * Flattens the object trees of the registered canvases into a draw-ordered list of graphics and a
 * list of objects, then serves drawing, hit tests and name lookups from them. Changes only set
 * dirty_, and the next reader rebuilds both lists, so item pointers last no longer than that. Step
 * turns pointer events into clicks: a Down that hits a graphic claims the finger's slot in
 * presses_, and the matching Up frees the slot and hit tests again to decide on the click.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace zentrak {

// The canvas is checked too, so disabling just the canvas component hides its graphics without a
// rebuild.
bool UiDrawItem::Visible() const {
    return graphic->IsActiveAndEnabled() && canvas->IsActiveAndEnabled();
}

UiRect UiDrawItem::ClipRect() const {
    UiRect area{0, 0, kCanvasWidth, kCanvasHeight};
    // Nested clips narrow each other: a clip spanning x 0 to 100 inside one spanning 50 to 200
    // leaves 50 to 100.
    for (const RectTransform* c = clip; c; c = c->ParentRect())
        if (c->clipChildren) area = area.Intersect(c->WorldRect());
    return area;
}

float UiDrawItem::AlphaFactor() const {
    return control && !control->IsClickable() ? UiSystem::kDimmedAlpha : 1.0f;
}

float UiDrawItem::PressScale() const {
    return control && control->IsPressed() ? UiSystem::kPressedScale : 1.0f;
}

UiSystem::UiSystem(PointerInput& input) : input_(input) {
    items_.reserve(256);
    objects_.reserve(512);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
    dirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // items_ still points at the canvas here; the flag makes DrawList and HitTest rebuild before
    // they read it.
    dirty_ = true;
}

void UiSystem::Rebuild() {
    dirty_ = false;
    items_.clear();
    objects_.clear();
    // Stable: canvases of one sortOrder keep the order they were made in.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    // Control and clip start as null for each canvas, so neither carries over from one canvas to
    // the next.
    for (Canvas* canvas : canvases_) Collect(canvas->Object(), *canvas, nullptr, nullptr);
}

// Depth first, parents before children: the draw order. Inactive objects are listed too, since
// activity is read live.
void UiSystem::Collect(SceneObject& object, Canvas& canvas, Selectable* control, const RectTransform* clip) {
    // Returning here leaves out the whole subtree, not just this object.
    if (object.IsDestroyed()) return;
    objects_.push_back(&object);
    RectTransform* rect = nullptr;
    // The control must be known before the items are made: an image added ahead of the button on
    // the same object still gets that button as its control.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (auto* s = dynamic_cast<Selectable*>(&c)) control = s;
        if (auto* r = dynamic_cast<RectTransform*>(&c)) rect = r;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&object.ComponentAt(i)))
            items_.push_back({g, &canvas, control, clip});
    // Set after this object's own graphics were listed, so a clipping object clips its descendants
    // but not itself. Both arguments are passed by value, so siblings are unaffected.
    if (rect && rect->clipChildren) clip = rect;
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), canvas, control, clip);
}

const std::vector<UiDrawItem>& UiSystem::DrawList() {
    if (dirty_) Rebuild();
    return items_;
}

const UiDrawItem* UiSystem::HitTest(Vec2 point) {
    if (dirty_) Rebuild();
    // Backwards through the draw order, so the first item that passes is the top-most one.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UiDrawItem& item = *it;
        if (!item.graphic->raycastTarget || !item.Visible()) continue;
        const RectTransform* rect = item.graphic->Rect();
        if (!rect || !rect->WorldRect().Contains(point)) continue;
        if (item.clip && !item.ClipRect().Contains(point)) continue;
        return &item;
    }
    return nullptr;
}

void UiSystem::Release(Selectable& control) {
    // The slot stays active: the finger still belongs to the UI and its later events are still
    // taken, but its release clicks nothing.
    for (Press& p : presses_)
        if (p.control == &control) p.control = nullptr;
    control.presses_ = 0;
}

void UiSystem::Step(float) {
    for (PointerEvent& e : input_.Events()) {
        if (e.taken || e.finger < 0 || e.finger >= kMaxFingers) continue;
        Press& press = presses_[e.finger];
        if (e.phase == PointerPhase::Down) {
            const UiDrawItem* hit = HitTest(e.position);
            // A miss leaves the event untaken and the slot inactive, so the finger's moves and
            // release are passed over below as well.
            if (!hit) continue;
            e.taken = true;
            input_.SetHeldByUi(e.finger, true);
            press.active = true;
            // A graphic with no clickable control still takes the press; the null control just
            // means that no click follows.
            press.control = hit->control && hit->control->IsClickable() ? hit->control : nullptr;
            // A count rather than a flag, since two fingers may hold one control: lifting one
            // takes it from 2 to 1.
            if (press.control) ++press.control->presses_;
            continue;
        }
        if (!press.active) continue;
        e.taken = true;
        if (e.phase == PointerPhase::Move) continue;
        // Up: the finger leaves the UI; a release over the pressed control clicks it.
        input_.SetHeldByUi(e.finger, false);
        // The slot is emptied and the count lowered before Click, so a handler that disables or
        // destroys the control finds no press left over from this finger.
        press.active = false;
        Selectable* control = press.control;
        press.control = nullptr;
        if (!control) continue;
        if (control->presses_ > 0) --control->presses_;
        const UiDrawItem* hit = HitTest(e.position);
        // Controls are compared, not graphics, so pressing a button's background and releasing
        // over its icon still clicks.
        if (hit && hit->control == control) control->Click();
    }
}

bool UiSystem::Matches(const SceneObject& object, std::string_view path) {
    // The last name is the object itself; each earlier name must be a further ancestor, in order.
    const SceneObject* o = &object;
    // Names are read from the right. For "ResultPanel/closeButton" end is 23 and the slash is at
    // 11, so the first pass compares "closeButton"; then end becomes 11 and the second pass looks
    // for "ResultPanel".
    size_t end = path.size();
    for (bool first = true;; first = false) {
        const size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        const size_t from = slash == std::string_view::npos || end == 0 ? 0 : slash + 1;
        const std::string_view name = path.substr(from, end - from);
        if (first) {
            if (o->Name() != name) return false;
        } else {
            // Steps up before comparing, so one object cannot serve two names. Taking the nearest
            // ancestor with the name loses no match, as it leaves the most ancestors for the names
            // still to come.
            do o = o->Parent();
            while (o && o->Name() != name);
            if (!o) return false;
        }
        if (from == 0) return true;
        end = slash;
    }
}

namespace {
// The first match active in the hierarchy, else the first inactive one.
template <class T, class Get>
T* FindFirst(const std::vector<SceneObject*>& objects, std::string_view name, Get get,
             bool (*matches)(const SceneObject&, std::string_view)) {
    T* inactive = nullptr;
    for (SceneObject* o : objects) {
        if (o->IsDestroyed() || !matches(*o, name)) continue;
        T* found = get(*o);
        // An object with the right name but without the wanted component does not end the search.
        if (!found) continue;
        if (o->ActiveInHierarchy()) return found;
        if (!inactive) inactive = found;
    }
    return inactive;
}
}  // namespace

SceneObject* UiSystem::FindObject(std::string_view name) {
    if (dirty_) Rebuild();
    return FindFirst<SceneObject>(
        objects_, name, [](SceneObject& o) { return &o; }, &Matches);
}

Selectable* UiSystem::FindControl(std::string_view name) {
    if (dirty_) Rebuild();
    return FindFirst<Selectable>(
        objects_, name, [](SceneObject& o) { return o.GetComponent<Selectable>(); }, &Matches);
}

Label* UiSystem::FindLabel(std::string_view name) {
    if (dirty_) Rebuild();
    return FindFirst<Label>(
        objects_, name, [](SceneObject& o) { return o.GetComponent<Label>(); }, &Matches);
}

Button* UiSystem::FindButton(std::string_view name) {
    return dynamic_cast<Button*>(FindControl(name));
}

Toggle* UiSystem::FindToggle(std::string_view name) {
    return dynamic_cast<Toggle*>(FindControl(name));
}

}  // namespace zentrak
