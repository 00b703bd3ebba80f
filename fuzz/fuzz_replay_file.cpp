// Replay files (shared links, runs sent to the online board): the reader takes any bytes and
// either refuses them with a reason or gives a replay that writes back to the same replay.

#include <cstdint>
#include <string>
#include <string_view>

#include "replay/ReplayFile.h"

using namespace zentrak;

namespace {

bool Same(const Replay& a, const Replay& b) {
    auto sameTouches = [&] {
        if (a.touches.size() != b.touches.size()) return false;
        for (size_t i = 0; i < a.touches.size(); ++i) {
            const ReplayTouch &x = a.touches[i], &y = b.touches[i];
            if (x.step != y.step || x.finger != y.finger || x.phase != y.phase || x.x != y.x || x.y != y.y)
                return false;
        }
        return true;
    };
    auto sameDecisions = [&] {
        if (a.decisions.size() != b.decisions.size()) return false;
        for (size_t i = 0; i < a.decisions.size(); ++i)
            if (a.decisions[i].step != b.decisions[i].step || a.decisions[i].kind != b.decisions[i].kind ||
                a.decisions[i].place != b.decisions[i].place)
                return false;
        return true;
    };
    return a.contentHash == b.contentHash && a.start.runSeed == b.start.runSeed && a.outcome == b.outcome &&
           a.checkpoints == b.checkpoints && sameTouches() && sameDecisions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto replay =
        ReplayFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!replay) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    const auto again = ReplayFile::Decode(ReplayFile::Encode(*replay), error);
    if (!again || !Same(*replay, *again)) __builtin_trap();
    return 0;
}
