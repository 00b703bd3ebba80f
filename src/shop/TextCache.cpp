#include "shop/TextCache.h"

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Label.h"
#include "text/Localization.h"

namespace zentrak {

void TextCache::Start() {
    textCache_ = Object().GetComponent<Label>();
    // The raw resource, markup and all: its tags and entities cost a few extra glyphs, no more.
    if (textCache_) textCache_->SetText(prefix + Texts().getXMLText());
    GetScene().Invoke(
        *this, [this] { Hide(); }, HIDE_DELAY);
}

void TextCache::Hide() {
    if (Object().ActiveSelf()) Object().SetActive(false);
}

}  // namespace zentrak
