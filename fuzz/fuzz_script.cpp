// Scripts of the headless runner: reading and checking every line (what runs before the game).

#include <cstdint>
#include <string>
#include <string_view>

#include "app/frontend/HeadlessRunner.h"
#include "app/script/Script.h"

using namespace zentrak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (HeadlessRunner::RegisterVerbs(), true);
    (void)registered;
    std::string error;
    const auto script =
        Script::Load(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!script && error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();  // a failure names its line
    return 0;
}
