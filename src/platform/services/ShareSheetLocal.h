#pragma once
// ShareSheetLocal: the share sheet of desktop and headless builds. Sharing copies the message to
// the clipboard (IClipboard from Services) and raises a short notice that the scene shows for
// kNoticeSeconds; without a clipboard the notice says sharing is not available.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Scene.h"
#include "platform/services/ShareSheet.h"

namespace zentrak {

class ShareSheetLocal final : public IShareSheet, public FrameSystem {
public:
    static constexpr float kNoticeSeconds = 2.0f;
    static constexpr std::string_view kCopiedNotice = "Copied to the clipboard";
    static constexpr std::string_view kUnavailableNotice = "Sharing is not available";

    void Share(std::string_view title, std::string_view message) override;
    // Counts the notice down.
    void Step(float dt) override;

    bool IsNoticeShown() const { return noticeLeft_ > 0; }
    const std::string& NoticeTitle() const { return title_; }
    std::string_view NoticeText() const { return copied_ ? kCopiedNotice : kUnavailableNotice; }
    // Grows with every share, so the notice can restart its animation.
    uint64_t Revision() const { return revision_; }

private:
    std::string title_;
    bool copied_ = false;
    float noticeLeft_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace zentrak
