/*
 * Puts a shared message on the clipboard and starts a countdown that Step runs down. Title,
 * countdown and revision change only after a successful copy, so a failed share leaves a notice
 * that is already showing as it was.
 */
#include "platform/services/ShareSheetLocal.h"

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {

void ShareSheetLocal::Share(std::string_view title, std::string_view message) {
#ifdef __EMSCRIPTEN__
    if (WebPage::Share(title, message)) return;  // the system's sheet takes over
#endif
    IClipboard* clipboard = services_ ? services_->Find<IClipboard>() : nullptr;
    if (!clipboard) {
        Log::Write("Share: no clipboard");
        return;
    }
    if (!clipboard->SetText(message)) {
        Log::Write("Share: could not copy the message");
        return;
    }
    title_.assign(title);
    noticeLeft_ = kNoticeSeconds;
    ++revision_;
}

void ShareSheetLocal::Step(float dt) {
    if (noticeLeft_ > 0) noticeLeft_ -= dt;
}

}  // namespace zentrak
