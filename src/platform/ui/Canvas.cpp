/*
 * Builds a canvas object with its stretched rectangle, and registers the canvas with the UiSystem
 * in Awake and removes it in OnDestroy; when no UiSystem is found, both hooks do nothing.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

Canvas& Canvas::Create(Scene& scene, std::string name, int sortOrder) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>().Stretch();
    return object.AddComponent<Canvas>(sortOrder);
}

void Canvas::Awake() {
    if (auto* ui = Find<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = Find<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace zentrak
