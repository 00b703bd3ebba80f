#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace zentrak {

bool SdlClipboard::SetText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const std::string copy(text);  // SDL wants a terminated string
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
