#pragma once
// ShopSceneUi: the widget-making steps the shop part of the scene is built from (cards, labels,
// pill and icon buttons), with the colours these screens share.

#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace zentrak {

class Button;
class SceneObject;

class ShopSceneUi {
public:
    static constexpr Color kNavy = Color::FromBytes(0x1E, 0x2A, 0x44);
    static constexpr Color kAccent = Color::FromBytes(0xFF, 0x7A, 0x45);
    static constexpr Color kGreen = Color::FromBytes(0x2E, 0xC4, 0x86);
    static constexpr Color kGold = Color::FromBytes(0xFF, 0xC8, 0x3D);
    static constexpr Color kCard = Color::FromBytes(0xFB, 0xFB, 0xFD);
    static constexpr Color kMuted = Color::FromBytes(0x6B, 0x76, 0x8C);
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr float kCardRadius = 28;

    // A child with a rectangle placed at a point anchor of its parent (pivot there too).
    static SceneObject& Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size,
                             Vec2 position = {0, 0});
    // A child with a rectangle stretched over its parent.
    static SceneObject& Fill(SceneObject& parent, std::string name);
    static Image& Shape(SceneObject& object, ImageShape shape, Color color, float cornerRadius = 0,
                        float shadow = 0);
    // A full-screen image that dims what lies under it and takes every touch that starts on it.
    static Image& Blocker(SceneObject& parent, float alpha);
    // A white card with the shared corner radius and a soft shadow.
    static SceneObject& Card(SceneObject& parent, std::string name, Vec2 size, Vec2 position = {0, 0});
    static Label& Text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                       float fontSize, Color color, FontRole role = FontRole::Body,
                       TextAlign alignment = TextAlign::Center);
    // A pill button with a caption label named captionName.
    static Button& Pill(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                        Color color, std::string captionName, Label** caption, float fontSize = 34);
    // A round button with an icon-font glyph.
    static Button& IconButton(SceneObject& parent, std::string name, Vec2 anchor, float diameter,
                              Vec2 position, uint32_t icon, Color color, Color iconColor);
    // An icon-font glyph in its own rectangle (no touches).
    static Image& Icon(SceneObject& parent, std::string name, Vec2 anchor, float size, Vec2 position,
                       uint32_t icon, Color color);
};

}  // namespace zentrak
