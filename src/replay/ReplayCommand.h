#pragma once
// ReplayCommand: re-plays a replay file headless and says what it gave, as one JSON line
// {"score":N,"coins":N,"steps":N,"hash":"HEX"} on standard output. With verify, the exit status
// says whether the re-play gave the recorded run: 0 the same, 1 it differs (why on standard
// error), 2 the file cannot be re-played (unreadable, damaged, another format version, other game
// content; why on standard error). Without verify it is 0 unless the file cannot be re-played.
// Shared by `zentrak --replay FILE [--verify]` and the window-free `zentrak-replay`.

#include <cstdio>
#include <optional>
#include <string>

#include "replay/Replay.h"

namespace zentrak {

class ReplayCommand {
public:
    static constexpr int SAME = 0, DIFFERS = 1, UNPLAYABLE = 2;
    // assetsDir: the folder holding levels/.
    static int Run(const std::string& file, bool verify, const std::string& assetsDir, std::FILE* out,
                   std::FILE* err);
    // The replay of a file when this build can play it; nothing, after saying why on err.
    static std::optional<Replay> Load(const std::string& file, const std::string& assetsDir, std::FILE* err);
};

}  // namespace zentrak
