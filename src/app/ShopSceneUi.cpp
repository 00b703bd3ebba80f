/*
 * Builds shop widgets by adding child objects to a given parent and attaching rectangles, images,
 * labels and buttons to them. Node and Fill are the two ways to make a child, one placed at an
 * anchor and one stretched, and the richer builders start from them and paint through Shape.
 * Nothing is kept between calls: the results are references into the scene tree, which callers use
 * for further changes.
 */
#include "app/ShopSceneUi.h"

#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {

SceneObject& ShopSceneUi::Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position) {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Place(anchor, size, position);
    return o;
}

SceneObject& ShopSceneUi::Fill(SceneObject& parent, std::string name) {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

// Adds a new Image on every call rather than restyling one already there, so it is meant to run
// once per object.
Image& ShopSceneUi::Shape(SceneObject& object, ImageShape shape, Color color, float cornerRadius,
                          float shadow) {
    Image& image = object.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.shadow = shadow;
    return image;
}

Image& ShopSceneUi::Blocker(SceneObject& parent, float alpha) {
    // The image keeps its default raycastTarget, unlike the icon glyphs below, because it has to
    // catch touches.
    return Shape(Fill(parent, "blocker"), ImageShape::Rect, Color{0, 0, 0, alpha});
}

SceneObject& ShopSceneUi::Card(SceneObject& parent, std::string name, Vec2 size, Vec2 position) {
    SceneObject& card = Node(parent, std::move(name), {0.5f, 0.5f}, size, position);
    Shape(card, ImageShape::RoundedRect, kCard, kCardRadius, 10);
    return card;
}

Label& ShopSceneUi::Text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                         float fontSize, Color color, FontRole role, TextAlign alignment) {
    Label& label = Node(parent, std::move(name), anchor, size, position).AddComponent<Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.fontRole = role;
    label.alignment = alignment;
    return label;
}

Button& ShopSceneUi::Pill(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                          Color color, std::string captionName, Label** caption, float fontSize) {
    SceneObject& o = Node(parent, std::move(name), anchor, size, position);
    // Half the height as radius turns the short ends into half circles: a pill 80 high gets radius
    // 40.
    Shape(o, ImageShape::RoundedRect, color, size.y * 0.5f, 6);
    Button& button = o.AddComponent<Button>();
    SceneObject& text = Fill(o, std::move(captionName));
    Label& label = text.AddComponent<Label>();
    label.fontSize = fontSize;
    label.fontRole = FontRole::Display;
    label.color = kWhite;
    // Pass null when the caption never changes; otherwise the caller receives the label here to
    // set its text later, as none is set in this function.
    if (caption) *caption = &label;
    return button;
}

Button& ShopSceneUi::IconButton(SceneObject& parent, std::string name, Vec2 anchor, float diameter,
                                Vec2 position, uint32_t icon, Color color, Color iconColor) {
    SceneObject& o = Node(parent, std::move(name), anchor, {diameter, diameter}, position);
    Shape(o, ImageShape::Circle, color, 0, 6);
    Button& button = o.AddComponent<Button>();
    Image& glyph = Shape(Fill(o, "icon"), ImageShape::Icon, iconColor);
    glyph.iconCodePoint = icon;
    // The glyph covers the whole circle, so it must not take touches itself; they go to the
    // circle, which carries the Button.
    glyph.raycastTarget = false;
    return button;
}

Image& ShopSceneUi::Icon(SceneObject& parent, std::string name, Vec2 anchor, float size, Vec2 position,
                         uint32_t icon, Color color) {
    Image& glyph =
        Shape(Node(parent, std::move(name), anchor, {size, size}, position), ImageShape::Icon, color);
    glyph.iconCodePoint = icon;
    glyph.raycastTarget = false;
    return glyph;
}

}  // namespace zentrak
