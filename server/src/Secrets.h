#pragma once
// Secrets: random identifiers and secrets, and the hash a secret is stored and looked up by (the
// secret itself is never stored nor logged).

#include <string>
#include <string_view>

namespace zentrak::server {

// `bytes` random bytes from the system's generator, as lower-case hex; throws when it fails.
std::string RandomHex(size_t bytes);
// SHA-256 of `data` as lower-case hex.
std::string Sha256Hex(std::string_view data);

}  // namespace zentrak::server
