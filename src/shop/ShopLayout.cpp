/*
 * Small builders the shop panels call from Build, thin layers over the shared layout helpers that
 * fix the names and components those panels rely on.
 */
#include "shop/ShopLayout.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace zentrak::layout {

void AddSound(SceneObject& panel, const char* clip) {
    panel.AddComponent<AudioSource>().clip = AudioClip(clip);
}

Label* Caption(Button& pill, const char* field) {
    Label* caption = F::Caption(pill);
    // A pill without a caption gives null, which is passed on to the caller.
    if (caption) caption->Object().SetName(field);
    return caption;
}

SceneObject& ModalRoot(SceneObject& canvas, const char* name) {
    SceneObject& root = F::Fill(canvas, name).Object();
    F::Blocker(root, "blocker");
    return root;
}

RectTransform& MainCard(SceneObject& root, Vec2 size, Vec2 parked) {
    return *F::Card(root, "mainPanel", CENTER, size, parked).Rect();
}

}  // namespace zentrak::layout
