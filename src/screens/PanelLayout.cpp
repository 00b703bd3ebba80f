/*
 * Helpers for the screens' Build methods; Text reaches the localization through the scene's
 * registry, so it needs any object of the scene rather than a finished panel.
 */
#include "screens/PanelLayout.h"

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "text/Localization.h"

namespace zentrak::layout {

std::string Text(const SceneObject& in, const char* key) {
    return in.GetScene().Registry().Get<LocalizationSlot>().Get().GetText(key);
}

SceneObject& PanelRoot(SceneObject& canvas, const char* name) {
    return F::Fill(canvas, name).Object();
}

Label& Shadowed(Label& label) {
    label.shadow = true;
    label.outline = true;
    return label;
}

}  // namespace zentrak::layout
