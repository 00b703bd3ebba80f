#pragma once
// PlayerName: what a player may be called on the board: 1 to 20 characters of valid UTF-8 with no
// control or invisible formatting characters, not starting or ending with a space, no two spaces
// in a row. Letters of every script are welcome (the game speaks 24 languages).

#include <string>
#include <string_view>

namespace zentrak::server {

constexpr size_t kMaxNameCharacters = 20;

struct NameProblem {
    std::string code;     // empty when the name is fine; else "empty", "too_long", "spaces" or "characters"
    std::string message;  // why, in words
};

NameProblem CheckName(std::string_view name);

}  // namespace zentrak::server
