#pragma once
// SharedRunLink: a link that shows one of the player's runs to whoever opens it (the web game's
// address with the run's replay in it), for the share sheet where no store page is linked.

#include <string>

namespace zentrak {

class ISharedRunLink {
public:
    virtual ~ISharedRunLink() = default;
    // The link to the best run kept; empty when there is none to share.
    virtual std::string BestRunLink() const = 0;
};

}  // namespace zentrak
