#pragma once
// ShareNotice: the short notice of the local share sheet (ShareSheetLocal): a pill near the top
// saying the message went to the clipboard, shown while the service keeps its notice up.

#include <cstdint>

#include "platform/base/Component.h"

namespace zentrak {

class Label;
class SceneObject;
class ShareSheetLocal;

class ShareNotice : public ComponentOf<ShareNotice> {
public:
    // Builds the panel and its widgets under canvas, inside Scene::Load (screens/PanelLayout.h).
    static void Build(SceneObject& canvas);
    // Set by the scene.
    SceneObject* notice = nullptr;
    Label* noticeText = nullptr;

    void Awake() override;
    void Update() override;

private:
    ShareSheetLocal* sheet_ = nullptr;
    uint64_t shownRevision_ = 0;
};

}  // namespace zentrak
