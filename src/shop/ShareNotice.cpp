/*
 * Polls the local share sheet every frame and shows or hides the notice to match it. The text is
 * fetched again for each new revision of the sheet and is set before the notice appears.
 */
#include "shop/ShareNotice.h"

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/ShareSheetLocal.h"
#include "platform/ui/Label.h"
#include "screens/Localization.h"
#include "screens/TextKeys.h"

namespace zentrak {

void ShareNotice::Awake() {
    sheet_ = Services::Find<ShareSheetLocal>();
    if (notice) notice->SetActive(false);
}

void ShareNotice::Update() {
    const bool shown = sheet_ && sheet_->IsNoticeShown();
    if (shown && sheet_->Revision() != shownRevision_) {
        shownRevision_ = sheet_->Revision();
        if (noticeText) noticeText->SetText(Localization::Instance().GetText(TextKeys::COPIED));
    }
    if (notice && notice->ActiveSelf() != shown) notice->SetActive(shown);
}

}  // namespace zentrak
