#pragma once
// Text resources shipped with the game (string tables, level pieces), read whole at start-up.
// Kept behind one function so that a phone build can read them from its package instead.

#include <optional>
#include <string>

namespace zentrak {

// The content of the file at path, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadTextResource(const std::string& path);

}  // namespace zentrak
