#pragma once
// What every screen's layout shares. Each panel builds its own widgets in its static Build (called
// by the scene assembly inside Scene::Load), named after the panel fields they fill ("retryButton")
// under an object named after the panel ("ResultPanel"), so scripts and tests find them by path.

#include <string>

#include "platform/ui/UiFactory.h"

namespace zentrak {

class Label;
class SceneObject;

namespace layout {

using F = UiFactory;
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, TOP_RIGHT{1, 1}, TOP_LEFT{0, 1},
    LEFT{0, 0.5f}, RIGHT{1, 0.5f};

// The text of a string-table key in the current language.
// A panel's root object, filling the canvas.
// The text of key in the texts of in's world.
std::string Text(const SceneObject& in, const char* key);

SceneObject& PanelRoot(SceneObject& canvas, const char* name);
// White text over the sky and the line: a soft shadow, and a dark rim for where it lies over the
// near-white line.
Label& Shadowed(Label& label);

}  // namespace layout
}  // namespace zentrak
