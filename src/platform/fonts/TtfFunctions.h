#pragma once
// TtfFunctions: the SDL2_ttf functions the game calls, reached through a table.
//
// On the desktop SDL2_ttf is opened at run time rather than linked: with FreeType, HarfBuzz, GLib,
// graphite, brotli and PCRE it is eight libraries, and mapping and relocating them before main
// took about a sixth of the time to the first frame, which draws no text. The window's font
// worker opens it once the window is open (FontLibrary::WarmUp). A browser's build links it in.

#include <SDL_ttf.h>

#include <string>

// Each function as X(name), for TTF_name.
// clang-format off
#define ZENTRAK_TTF_FUNCTIONS(X)                                                                \
    X(Init) X(WasInit) X(OpenFont) X(CloseFont) X(SetFontHinting) X(FontLineSkip)               \
    X(SetFontWrappedAlign) X(RenderUTF8_Blended) X(RenderUTF8_Blended_Wrapped)                  \
    X(GlyphIsProvided32) X(MeasureUTF8)
// clang-format on

namespace zentrak {

struct TtfFunctions {
#define ZENTRAK_TTF_MEMBER(name) decltype(&TTF_##name) name = nullptr;
    ZENTRAK_TTF_FUNCTIONS(ZENTRAK_TTF_MEMBER)
#undef ZENTRAK_TTF_MEMBER
    // Why the library could not be opened or started; empty when every function is set.
    std::string error;
    bool Ready() const {
        return error.empty();
    }
};

// The table, the library opened and started (TTF_Init) the first time it is asked for, for the
// life of the process. Any thread may ask; a second caller waits for the first.
const TtfFunctions& Ttf();

}  // namespace zentrak
