// Level pieces: the loader with its checks, then the template the game would make of a piece
// that passes them.

#include <cstdint>
#include <string>

#include "platform/base/Scene.h"
#include "playfield/LevelPieceBuilder.h"
#include "playfield/LevelPieceLoader.h"

using namespace zentrak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const LevelPieceRef piece =
        LevelPieceLoader::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml", error);
    if (!piece) {
        if (error.empty()) __builtin_trap();  // a refused piece says why
        return 0;
    }
    Scene scene;
    LevelPieceBuilder::BuildTemplate(scene, piece);
    return 0;
}
