#pragma once
// AudioClip: a handle to a sound by name. The audio backend owns the sound data, registered under
// that name at start (the game's sounds are synthesized then); an empty name is no clip.

#include <string>

namespace zentrak {

struct AudioClip {
    std::string name;

    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    bool IsSet() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace zentrak
