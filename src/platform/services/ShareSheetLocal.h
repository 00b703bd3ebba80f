#pragma once
// ShareSheetLocal: the share sheet of desktop and headless builds. Sharing copies the message to
// the clipboard (the world registry's IClipboard) and raises a short notice that the scene shows for
// kNoticeSeconds. Without a clipboard, or when copying fails, nothing was shared: one log line and
// no notice (a notice would claim a copy that did not happen). In a browser that has a share
// sheet of its own (the Web Share API), that sheet takes the message instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Scene.h"
#include "platform/services/ShareSheet.h"

namespace zentrak {

class ShareSheetLocal final : public IShareSheet, public FrameSystem {
public:
    static constexpr float kNoticeSeconds = 2.0f;

    // `services`: the world's registry, whose clipboard is asked at each share (the window puts
    // its own over the headless one after the world is made); none: no clipboard.
    explicit ShareSheetLocal(const Services* services = nullptr) : services_(services) {}

    void Share(std::string_view title, std::string_view message) override;
    // Counts the notice down.
    void Step(float dt) override;

    bool IsNoticeShown() const { return noticeLeft_ > 0; }
    const std::string& NoticeTitle() const { return title_; }
    // Grows with every share, so the notice can restart its animation.
    uint64_t Revision() const { return revision_; }

private:
    const Services* services_;
    std::string title_;
    float noticeLeft_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace zentrak
