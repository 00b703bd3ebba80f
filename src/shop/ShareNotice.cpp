/*
 * Follows the local share sheet by polling: each frame Update asks whether its notice is up and
 * switches the pill to match. How long the pill stays is the service's decision, and without a
 * service the pill stays hidden. The component sits on the host object and the pill is its child,
 * so hiding the pill does not stop the polling.
 */
#include "shop/ShareNotice.h"

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/ShareSheetLocal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {

void ShareNotice::Awake() {
    sheet_ = Find<ShareSheetLocal>();
    if (notice) notice->SetActive(false);
}

void ShareNotice::Update() {
    const bool shown = sheet_ && sheet_->IsNoticeShown();
    // The text is looked up once per revision rather than each frame; a revision that moves while
    // the pill is still up sets it again.
    if (shown && sheet_->Revision() != shownRevision_) {
        shownRevision_ = sheet_->Revision();
        if (noticeText) noticeText->SetText(Texts().GetText(TextKeys::COPIED));
    }
    if (notice && notice->ActiveSelf() != shown) notice->SetActive(shown);
}

void ShareNotice::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& host = F::Fill(canvas, "ShareNotice").Object();
    auto& notice = host.AddComponent<ShareNotice>();
    Image& pill = F::Card(host, "notice", TOP, {520, 84}, {0, -150}, Color::FromBytes(30, 42, 68, 235));
    pill.cornerRadius = 42;
    pill.shadow = 6;
    pill.raycastTarget = false;  // a notice never keeps a finger from what lies under it
    F::Icon(pill.Object(), "check", {0, 0.5f}, 40, {50, 0}, Icons::CHECK, UiColors::GOOD);
    notice.noticeText = &F::Text(pill.Object(), "noticeText", CENTER, {420, 84}, {20, 0}, 30, FontRole::Body,
                                 UiColors::WHITE);
    notice.notice = &pill.Object();
}

}  // namespace zentrak
