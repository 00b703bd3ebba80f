// Where the desktop finds the game's fonts: the system's, through fontconfig, which is opened at
// run time for the reason SDL2_ttf is (TtfFunctions.h): only texts need it.
#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <thread>

#include "platform/fonts/FontLibrary.h"
#include "platform/fonts/RuntimeLibrary.h"
#include "platform/fonts/TtfFunctions.h"

// Each function as X(name), for Fcname.
// clang-format off
#define ZENTRAK_FC_FUNCTIONS(X)                                                                 \
    X(Init) X(PatternCreate) X(PatternAddString) X(ConfigSubstitute) X(DefaultSubstitute)       \
    X(FontMatch) X(PatternGetString) X(PatternDestroy)
// clang-format on

namespace zentrak {

namespace {

struct FcFunctions {
#define ZENTRAK_FC_MEMBER(name) decltype(&Fc##name) name = nullptr;
    ZENTRAK_FC_FUNCTIONS(ZENTRAK_FC_MEMBER)
#undef ZENTRAK_FC_MEMBER
    std::string error;  // why it cannot be used; empty when every function is set and it started
    bool Ready() const {
        return error.empty();
    }
};

// Opened, and its configuration loaded, the first time it is asked for (any thread; a second
// caller waits for the first). Not ready when the library is missing or cannot load its
// configuration: no font is found then; the reason is logged once, then each missing face.
// Never destroyed: the warm-up worker may still be loading it while the program ends.
const FcFunctions& Fc() {
    static const FcFunctions& fc = *new FcFunctions([] {
        FcFunctions f;
        static RuntimeLibrary& library = *new RuntimeLibrary("libfontconfig.so.1");  // fontconfig 2.x
#define ZENTRAK_FC_FOUND(name) library.Find(f.name, "Fc" #name)&&
        const bool found = ZENTRAK_FC_FUNCTIONS(ZENTRAK_FC_FOUND) true;
#undef ZENTRAK_FC_FOUND
        if (!found)
            f.error = library.Error();
        else if (!f.Init())
            f.error = "fontconfig could not load its configuration";
        return f;
    }());
    return fc;
}

}  // namespace

std::future<void> FontLibrary::WarmUp() {
    // A detached thread, not std::async, whose future would make a program that ends early (after
    // its first frame, or a quick quit) wait for fontconfig's files. What it loads is never
    // destroyed (Ttf, Fc), so the program may end while it works.
    std::promise<void> done;
    std::future<void> loaded = done.get_future();
    std::thread([done = std::move(done)]() mutable {
        // Idle time only: the first frame is drawn meanwhile, and needs neither.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        Ttf();
        Fc();
        done.set_value();
    }).detach();
    return loaded;
}

const std::string& FontLibrary::FinderProblem() {
    return Fc().error;
}

std::string FontLibrary::FindFontFile(const std::string& family, const std::string& style) {
    const FcFunctions& fc = Fc();
    if (!fc.Ready()) return {};
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.PatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        // fontconfig always answers with something; only accept the family that was asked for.
        bool sameFamily = false;
        FcChar8* name = nullptr;
        for (int i = 0; fc.PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (family == reinterpret_cast<const char*>(name)) sameFamily = true;
        }
        FcChar8* path = nullptr;
        if (sameFamily && fc.PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return file;
}

}  // namespace zentrak
