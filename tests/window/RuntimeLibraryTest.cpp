#include <gtest/gtest.h>

#include "platform/fonts/RuntimeLibrary.h"
#include "platform/fonts/TtfFunctions.h"

namespace zentrak {
namespace {

// What is there is found; what is not is named, the library or the function.
TEST(RuntimeLibraryTest, FindsWhatIsThereAndNamesWhatIsNot) {
    const struct {
        const char* file;
        const char* function;
        bool found;
        const char* error;  // a part of Error()
    } cases[] = {
        {"libSDL2-2.0.so.0", "SDL_GetTicks", true, ""},
        {"libSDL2-2.0.so.0", "SDL_NoSuchFunction", false, "libSDL2-2.0.so.0 has no SDL_NoSuchFunction"},
        {"libzentrak-nowhere.so.7", "SDL_GetTicks", false, "libzentrak-nowhere.so.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.function);
        RuntimeLibrary library(c.file);
        Uint32 (*function)() = nullptr;
        EXPECT_EQ(library.Find(function, c.function), c.found);
        EXPECT_EQ(function != nullptr, c.found);
        EXPECT_NE(library.Error().find(c.error), std::string::npos) << library.Error();
        EXPECT_EQ(library.Error().empty(), c.found) << library.Error();
    }
}

// The game's own SDL2_ttf table: every function found under its name, the library started.
TEST(RuntimeLibraryTest, SdlTtfOpensWithEveryFunctionTheGameCalls) {
    const TtfFunctions& ttf = Ttf();
    EXPECT_TRUE(ttf.Ready()) << ttf.error;
#define ZENTRAK_TTF_SET(name) EXPECT_NE(ttf.name, nullptr) << #name;
    ZENTRAK_TTF_FUNCTIONS(ZENTRAK_TTF_SET)
#undef ZENTRAK_TTF_SET
    EXPECT_EQ(ttf.WasInit(), 1);
}

}  // namespace
}  // namespace zentrak
