#pragma once
// What the shop part's screens share in their layouts (beside what every screen shares).

#include "screens/PanelLayout.h"

namespace zentrak {

class Button;
class RectTransform;

namespace layout {

// The background of a row inside a card (the upgrade shop's rows, the bonus screen's rating).
constexpr Color kRowColor = Color::FromBytes(240, 242, 247);

// The panel plays `clip` (an asset name) when it grants or sells something.
void AddSound(SceneObject& panel, const char* clip);
// The caption of a pill, renamed after the panel field it fills.
Label* Caption(Button& pill, const char* field);
// A panel root over the whole canvas, dimming what lies under it.
SceneObject& ModalRoot(SceneObject& canvas, const char* name);
// The card of a panel, parked where its first slide starts.
RectTransform& MainCard(SceneObject& root, Vec2 size, Vec2 parked = {0, 0});

}  // namespace layout
}  // namespace zentrak
