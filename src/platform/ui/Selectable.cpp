#include "platform/ui/Selectable.h"

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

RectTransform* Selectable::Rect() const {
    if (!rectResolved_) {
        rectResolved_ = true;
        rect_ = Object().GetComponent<RectTransform>();
    }
    return rect_;
}

void Selectable::Awake() {
    if (auto* ui = Find<UiSystem>()) ui->MarkDirty();
}

// A control that goes away while held forgets the press: its release will not click.
void Selectable::OnDisable() {
    if (auto* ui = Find<UiSystem>()) ui->Release(*this);
}

void Selectable::OnDestroy() {
    if (auto* ui = Find<UiSystem>()) {
        ui->Release(*this);
        ui->MarkDirty();
    }
}

}  // namespace zentrak
