#include "platform/fonts/TtfFunctions.h"

#ifndef __EMSCRIPTEN__
#include "platform/fonts/RuntimeLibrary.h"
#endif

namespace zentrak {

namespace {

TtfFunctions Load() {
    TtfFunctions ttf;
#ifdef __EMSCRIPTEN__
#define ZENTRAK_TTF_LINKED(name) ttf.name = &TTF_##name;
    ZENTRAK_TTF_FUNCTIONS(ZENTRAK_TTF_LINKED)
#undef ZENTRAK_TTF_LINKED
#else
    static RuntimeLibrary& library = *new RuntimeLibrary("libSDL2_ttf-2.0.so.0");  // SDL2_ttf 2.x
#define ZENTRAK_TTF_FOUND(name) library.Find(ttf.name, "TTF_" #name)&&
    if (!(ZENTRAK_TTF_FUNCTIONS(ZENTRAK_TTF_FOUND) true)) {
        ttf.error = "SDL2_ttf cannot be used: " + library.Error();
        return ttf;
    }
#undef ZENTRAK_TTF_FOUND
#endif
    if (ttf.WasInit() == 0 && ttf.Init() != 0)
        ttf.error = std::string("SDL2_ttf cannot start: ") + SDL_GetError();
    return ttf;
}

}  // namespace

// Never destroyed: the fonts' warm-up worker may still be loading it while the program ends.
const TtfFunctions& Ttf() {
    static const TtfFunctions& ttf = *new TtfFunctions(Load());
    return ttf;
}

}  // namespace zentrak
