/*
 * Builds ready-made widgets as children of a given parent. The helpers stack up: Rect and Fill
 * make the laid-out object, Blocker, Card, Text and Icon add a graphic to it, and the pill and
 * round controls combine these with a Button or Toggle on the background's own object. The
 * returned references point to components that belong to the new objects, so callers can go on
 * adjusting them.
 */
#include "platform/ui/UiFactory.h"

#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace zentrak {

RectTransform& UiFactory::Rect(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position) {
    SceneObject& o = parent.CreateChild(std::move(name));
    RectTransform& r = o.AddComponent<RectTransform>();
    r.Place(anchor, size, position);
    return r;
}

// Unlike Rect, which fixes the size, this one follows the parent's size through its anchors.
RectTransform& UiFactory::Fill(SceneObject& parent, std::string name) {
    SceneObject& o = parent.CreateChild(std::move(name));
    RectTransform& r = o.AddComponent<RectTransform>();
    r.Stretch();
    return r;
}

Image& UiFactory::Blocker(SceneObject& parent, std::string name, Color color) {
    // The image keeps raycastTarget on by default, so it catches touches over the whole parent
    // even when the colour is fully transparent.
    Image& image = Fill(parent, std::move(name)).Object().AddComponent<Image>();
    image.color = color;
    return image;
}

Image& UiFactory::Card(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                       Color color) {
    Image& image = Rect(parent, std::move(name), anchor, size, position).Object().AddComponent<Image>();
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = kCardRadius;
    image.shadow = kCardShadow;
    image.color = color;
    return image;
}

Label& UiFactory::Text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                       float fontSize, FontRole role, Color color, TextAlign align) {
    // A label starts with raycastTarget off, so touches pass through the text to what lies under
    // it.
    Label& label = Rect(parent, std::move(name), anchor, size, position).Object().AddComponent<Label>();
    label.fontSize = fontSize;
    label.fontRole = role;
    label.color = color;
    label.alignment = align;
    return label;
}

Image& UiFactory::Icon(SceneObject& parent, std::string name, Vec2 anchor, float size, Vec2 position,
                       uint32_t codePoint, Color color) {
    Image& icon =
        Rect(parent, std::move(name), anchor, {size, size}, position).Object().AddComponent<Image>();
    icon.shape = ImageShape::Icon;
    icon.iconCodePoint = codePoint;
    icon.color = color;
    // Image catches touches by default; switched off here so that a press on the icon reaches the
    // button or toggle drawn beneath it.
    icon.raycastTarget = false;
    return icon;
}

Button& UiFactory::Pill(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                        Color color, float fontSize) {
    // Built before name is moved from below. Caption finds the label by this same suffix, so the
    // two must change together.
    const std::string captionName = name + "Text";
    RectTransform& r = Rect(parent, std::move(name), anchor, size, position);
    Image& image = r.Object().AddComponent<Image>();
    image.shape = ImageShape::RoundedRect;
    // Half the height rounds the ends into semicircles: a pill 90 high gets a radius of 45.
    image.cornerRadius = size.y * 0.5f;
    image.shadow = 6;
    image.color = color;
    Label& caption = Text(r.Object(), captionName, {0.5f, 0.5f}, size, {0, 0}, fontSize, FontRole::Display,
                          UiColors::WHITE);
    // Replaces the fixed placement made by Text: the caption now follows the pill's size with 24
    // units free at each side, so a pill 300 wide leaves 252 for the text.
    caption.Rect()->Stretch({24, 0}, {24, 0});
    return r.Object().AddComponent<Button>();
}

Button& UiFactory::RoundButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position,
                               uint32_t codePoint, float size, Color color, Color iconColor) {
    RectTransform& r = Rect(parent, std::move(name), anchor, {size, size}, position);
    Image& image = r.Object().AddComponent<Image>();
    image.shape = ImageShape::Circle;
    image.shadow = 6;
    image.color = color;
    // The icon's box is half the button's side and centred: a button of 120 gets an icon box of
    // 60.
    Icon(r.Object(), "icon", {0.5f, 0.5f}, size * 0.5f, {0, 0}, codePoint, iconColor);
    return r.Object().AddComponent<Button>();
}

Toggle& UiFactory::RoundToggle(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position,
                               uint32_t codePoint, float size) {
    RectTransform& r = Rect(parent, std::move(name), anchor, {size, size}, position);
    Image& image = r.Object().AddComponent<Image>();
    image.shape = ImageShape::Circle;
    image.shadow = 6;
    image.color = UiColors::ROUND;
    Icon(r.Object(), "icon", {0.5f, 0.5f}, size * 0.5f, {0, 0}, codePoint, UiColors::INK);
    // A new toggle is on. Use SetIsOnWithoutNotify to give it another starting state without
    // calling listeners.
    return r.Object().AddComponent<Toggle>();
}

Label* UiFactory::Caption(const Button& button) {
    // The lookup uses the button's current name, so renaming the object after Pill made it breaks
    // the match. The result is null when no such child or label exists, as with a RoundButton, and
    // callers must check it.
    SceneObject* child = button.Object().Find(button.Object().Name() + "Text");
    return child ? child->GetComponent<Label>() : nullptr;
}

}  // namespace zentrak
