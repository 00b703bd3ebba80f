#pragma once
// UiFactory: makes the game's standard widgets as children of a UI object, in the house style
// (cards with rounded corners and shadows, pill buttons, round icon buttons, icon toggles).
// Positions are anchored positions (y up) at a point anchor that is also the pivot.

#include <cstdint>
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Label.h"

namespace zentrak {

class Button;
class Image;
class RectTransform;
class SceneObject;
class Toggle;

// Icon code points of Font Awesome 4.7.
namespace Icons {
inline constexpr uint32_t VOLUME_UP = 0xF028;
inline constexpr uint32_t MUSIC = 0xF001;
inline constexpr uint32_t ROCKET = 0xF135;
inline constexpr uint32_t SHOPPING_CART = 0xF07A;
inline constexpr uint32_t GIFT = 0xF06B;
inline constexpr uint32_t TROPHY = 0xF091;
inline constexpr uint32_t QUESTION = 0xF128;
inline constexpr uint32_t TIMES = 0xF00D;
inline constexpr uint32_t SHARE_ALT = 0xF1E0;
inline constexpr uint32_t FACEBOOK = 0xF09A;
inline constexpr uint32_t TWITTER = 0xF099;
inline constexpr uint32_t GAMEPAD = 0xF11B;
inline constexpr uint32_t REFRESH = 0xF021;
inline constexpr uint32_t HOME = 0xF015;
inline constexpr uint32_t PLAY = 0xF04B;
inline constexpr uint32_t VIDEO_CAMERA = 0xF03D;
inline constexpr uint32_t CIRCLE = 0xF111;
inline constexpr uint32_t CHECK = 0xF00C;
inline constexpr uint32_t SHIELD = 0xF132;
inline constexpr uint32_t PLANE = 0xF072;
inline constexpr uint32_t TACHOMETER = 0xF0E4;
inline constexpr uint32_t STAR = 0xF005;
inline constexpr uint32_t FILM = 0xF008;
inline constexpr uint32_t STEP_FORWARD = 0xF051;
inline constexpr uint32_t CHEVRON_LEFT = 0xF053;
}  // namespace Icons

// Colours of the house style.
namespace UiColors {
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color CARD = Color::FromBytes(250, 250, 252);
inline constexpr Color INK = Color::FromBytes(38, 44, 66);            // dark text on cards
inline constexpr Color MUTED = Color::FromBytes(120, 126, 146);       // secondary text on cards
inline constexpr Color ACCENT = Color::FromBytes(255, 94, 98);        // main actions
inline constexpr Color ACCENT2 = Color::FromBytes(64, 170, 255);      // second actions (video)
inline constexpr Color GOOD = Color::FromBytes(46, 196, 120);         // grants, yes
inline constexpr Color GOLD = Color::FromBytes(255, 200, 61);         // coins
inline constexpr Color ROUND = Color::FromBytes(255, 255, 255, 235);  // round icon buttons
inline constexpr Color SCRIM = Color::FromBytes(10, 14, 30, 150);     // behind modal dialogs
}  // namespace UiColors

class UiFactory {
public:
    static constexpr float kCardRadius = 28;
    static constexpr float kCardShadow = 10;
    static constexpr float kRoundButtonSize = 110;
    // The smallest touch target (48 dp on a phone 360 dp wide) and a card's close button.
    static constexpr float kMinTouchSize = 96;
    static constexpr float kCloseSize = kMinTouchSize;

    // The width of a title centred at the top of a card `cardWidth` wide whose close button
    // (kCloseSize) sits `inset` from its top right corner: clear of the button on both sides.
    static constexpr float TitleWidth(float cardWidth, float inset) {
        return cardWidth - 2 * (inset + kCloseSize + 8);
    }

    // A bare rectangle (a group or panel root).
    static RectTransform& Rect(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size,
                               Vec2 position = {0, 0});
    // A rectangle stretched over the parent.
    static RectTransform& Fill(SceneObject& parent, std::string name);
    // A full-size image that takes every touch under it (a modal panel's backdrop).
    static Image& Blocker(SceneObject& parent, std::string name, Color color = UiColors::SCRIM);
    // A rounded card with a soft shadow.
    static Image& Card(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                       Color color = UiColors::CARD);
    static Label& Text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                       float fontSize, FontRole role = FontRole::Body, Color color = UiColors::INK,
                       TextAlign align = TextAlign::Center);
    // An icon glyph, not catching touches.
    static Image& Icon(SceneObject& parent, std::string name, Vec2 anchor, float size, Vec2 position,
                       uint32_t codePoint, Color color);
    // A wide rounded button with a caption label child named name + "Text".
    static Button& Pill(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                        Color color = UiColors::ACCENT, float fontSize = 40);
    // A round button with an icon child named "icon".
    static Button& RoundButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position,
                               uint32_t codePoint, float size = kRoundButtonSize,
                               Color color = UiColors::ROUND, Color iconColor = UiColors::INK);
    // A round on/off button with an icon child (struck through when off).
    static Toggle& RoundToggle(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position,
                               uint32_t codePoint, float size = kRoundButtonSize);

    // The caption label of a pill made by Pill (nullptr for other buttons).
    static Label* Caption(const Button& button);
};

}  // namespace zentrak
