#pragma once
// Text resources shipped with the game (string tables, level pieces), read whole at start-up.
// Kept behind one function so that a phone build can read them from its package instead.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/RegularFile.h"

namespace zentrak {

// The file at path when it is a regular file of at most maxBytes; Missing when there is none,
// Refused (with why) when it cannot be read or is no such file.
RegularFileText ReadTextResource(const std::string& path, size_t maxBytes);

}  // namespace zentrak
