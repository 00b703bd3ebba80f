// Every test process runs SDL without a display or a sound card unless told otherwise.
#include <cstdlib>

namespace {

struct HeadlessSdl {
    HeadlessSdl() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} headlessSdl;

}  // namespace
