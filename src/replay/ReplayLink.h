#pragma once
// ReplayLink: the best run on the replay shelf as a link to the web game, which plays a replay
// given in its address: the page's address, "#replay=" and the replay file in base64url (RFC 4648
// section 5, no padding). docs/replay-format.md describes the file.

#include <string>
#include <string_view>

#include "platform/services/SharedRunLink.h"

namespace zentrak {

class ReplayLink final : public ISharedRunLink {
public:
    // shelfFolder: the data folder's replays/; pageAddress: the web game's page (no fragment).
    ReplayLink(std::string shelfFolder, std::string pageAddress)
        : shelfFolder_(std::move(shelfFolder)), pageAddress_(std::move(pageAddress)) {}

    std::string BestRunLink() const override;

    static std::string Base64Url(std::string_view bytes);
    static std::string For(std::string_view pageAddress, std::string_view replayFile);

private:
    std::string shelfFolder_;
    std::string pageAddress_;
};

}  // namespace zentrak
