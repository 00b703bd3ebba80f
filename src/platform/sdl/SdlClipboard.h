#pragma once
// SdlClipboard: the system clipboard through SDL (the share sheet copies its text here on
// desktop). Needs SDL's video subsystem; without it nothing is copied and the text reads empty.

#include <string>
#include <string_view>

#include "platform/services/ShareSheet.h"

namespace zentrak {

class SdlClipboard final : public IClipboard {
public:
    bool SetText(std::string_view text) override;
    std::string GetText() const override;
};

}  // namespace zentrak
