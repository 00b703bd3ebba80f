// Where the desktop finds the game's fonts: the system's, through fontconfig.
#include <fontconfig/fontconfig.h>

#include "platform/base/BackgroundTask.h"
#include "platform/sdl/FontLibrary.h"

namespace zentrak {

std::future<void> FontLibrary::WarmUp() {
    // fontconfig is thread-safe; once loaded here, every later match in the main thread is quick.
    return RunInBackground([] { FcInit(); });
}

std::string FontLibrary::FindFontFile(const std::string& family, const std::string& style) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        // fontconfig always answers with something; only accept the family that was asked for.
        bool sameFamily = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (family == reinterpret_cast<const char*>(name)) sameFamily = true;
        }
        FcChar8* path = nullptr;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace zentrak
