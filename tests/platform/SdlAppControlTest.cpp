/*
 * Checks how a locale becomes a language name, how the app control reports language, platform and
 * quit requests, and in which order the data folder is chosen. SDL hints and environment variables
 * belong to the whole process, so tests that change them clean up before they end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/SdlAppControl.h"
#include "platform/sdl/SdlDataFolder.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

TEST(SdlAppControlTest, LocalesMapToLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // Letter case does not matter, and the country decides only for Chinese: TW and HK give the
    // traditional script, CN and SG the simplified one, no country plain "Chinese".
    const Case cases[] = {
        {"de", "DE", "German"},
        {"DE", "", "German"},
        {"en", "US", "English"},
        {"id", "", "Indonesian"},
        {"in", "", "Indonesian"},
        {"nb", "NO", "Norwegian"},
        {"nn", "", "Norwegian"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "hk", "ChineseTraditional"},
        {"zh", "", "Chinese"},
        {"pt", "BR", "Portuguese"},
        {"uk", "UA", "Ukrainian"},
        {"sr", "", "SerboCroatian"},
        {"vi", "", "Vietnamese"},
        {"xx", "", "Unknown"},
        {"", "", "Unknown"},
        {"C", "", "Unknown"},
    };
    const auto& names = SdlAppControl::LanguageNames();
    for (const Case& c : cases) {
        EXPECT_EQ(SdlAppControl::LanguageOfLocale(c.language, c.country), c.name)
            << c.language << "_" << c.country;
        // Whatever the mapping returns, "Unknown" included, must also be in the published list.
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << c.name;
    }
}

TEST(SdlAppControlTest, SystemLanguageIsTheFirstPreferredLocale) {
    // The hint takes the place of the system's own locale list, which makes the result the same on
    // any machine.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_TW,en_US");
    EXPECT_EQ(SdlAppControl::PreferredLanguage(), "ChineseTraditional");
    SdlAppControl app;
    EXPECT_EQ(app.SystemLanguage(), "ChineseTraditional");
    app.SetSystemLanguage("German");
    EXPECT_EQ(app.SystemLanguage(), "German");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

TEST(SdlAppControlTest, DesktopQuitsAndIgnoresImmersiveMode) {
    SdlAppControl app;
    EXPECT_EQ(app.Platform(), RuntimePlatform::Desktop);
    app.SetImmersiveMode(true);  // nothing to do off Android, even without a window
    EXPECT_FALSE(app.QuitRequested());
    // Quit records a request and returns; ending the program is left to whoever reads
    // QuitRequested.
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
}

TEST(SdlDataFolderTest, CommandLineThenEnvironmentThenPerUserFolder) {
    const char* saved = std::getenv(SdlDataFolder::kEnvironmentVariable);
    // The text is copied because setenv may invalidate the pointer from getenv. Later the pointer
    // is only compared with null, to tell unset from empty.
    const std::string restore = saved ? saved : "";
    ::setenv(SdlDataFolder::kEnvironmentVariable, "/tmp/from-env", 1);
    EXPECT_EQ(SdlDataFolder::Resolve(std::string("/tmp/from-option")), "/tmp/from-option");
    EXPECT_EQ(SdlDataFolder::Resolve(std::nullopt), "/tmp/from-env");
    ::setenv(SdlDataFolder::kEnvironmentVariable, "", 1);
    const test::TempDir xdg;  // SDL makes the per-user folder; keep it out of the real home
    ::setenv("XDG_DATA_HOME", xdg.Path().c_str(), 1);
    // The variable is empty by now and counts as not set, so the per-user folder is used.
    EXPECT_EQ(SdlDataFolder::Resolve(std::nullopt), xdg.Path() + "/Tamzori/Zentrak");
    ::unsetenv("XDG_DATA_HOME");
    if (saved)
        ::setenv(SdlDataFolder::kEnvironmentVariable, restore.c_str(), 1);
    else
        ::unsetenv(SdlDataFolder::kEnvironmentVariable);
}

}  // namespace
}  // namespace zentrak
