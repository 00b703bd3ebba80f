#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/base/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {

bool SdlClipboard::SetText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const std::string copy(text);  // SDL wants a terminated string
#ifdef __EMSCRIPTEN__
    // SDL keeps a browser's clipboard to itself; the system one is the page's to write.
    if (!WebPage::CopyText(copy)) return false;
#endif
    if (SDL_SetClipboardText(copy.c_str()) == 0) return true;
    Log::Write(std::string("Clipboard failed: ") + SDL_GetError());
    return false;
}

std::string SdlClipboard::GetText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace zentrak
