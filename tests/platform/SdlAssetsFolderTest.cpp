/*
 * Checks where the program looks for its assets and when a folder counts as holding them.
 * Candidates lists the folders to try, Holds judges one folder, and Find combines the two,
 * returning the folder found and the ones tried. The tests steer them through an environment
 * variable, set by a scoped helper, and through small folder trees laid out in temporary folders.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlAssetsFolder.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Sets $ZENTRAK_ASSETS_DIR (nullptr: unset) for one test and puts the old value back.
class AssetsVariable {
public:
    explicit AssetsVariable(const char* value) {
        // The old value is copied before setenv runs, since that call may invalidate the pointer.
        if (const char* old = std::getenv(SdlAssetsFolder::kEnvironmentVariable)) saved_ = old;
        if (value)
            ::setenv(SdlAssetsFolder::kEnvironmentVariable, value, 1);
        else
            ::unsetenv(SdlAssetsFolder::kEnvironmentVariable);
    }
    ~AssetsVariable() {
        if (saved_)
            ::setenv(SdlAssetsFolder::kEnvironmentVariable, saved_->c_str(), 1);
        else
            ::unsetenv(SdlAssetsFolder::kEnvironmentVariable);
    }

private:
    // Empty means the variable was not set, which the destructor must tell apart from set to an
    // empty text.
    std::optional<std::string> saved_;
};

std::string ProgramFolder() {
    // SDL hands over a string the caller must free, or null on failure. It ends with a path
    // separator, so names can be appended directly.
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    return dir;
}

TEST(SdlAssetsFolderTest, ANamedFolderIsTheOnlyOneTriedAndTheOptionComesFirst) {
    const std::string exe = ProgramFolder();
    ASSERT_FALSE(exe.empty());
    // Normalizing works on the text alone: /a/bin/ plus ../share/zentrak becomes /a/share/zentrak,
    // whether or not that folder exists.
    const std::vector<std::string> beside = {fs::path(exe + "assets").lexically_normal().string(),
                                             fs::path(exe + "../share/zentrak").lexically_normal().string()};
    struct Case {
        std::optional<std::string> option;
        const char* env;
        std::vector<std::string> tried;
    };
    const Case cases[] = {
        {"/from/option", "/from/env", {"/from/option"}},
        {"/from/option", nullptr, {"/from/option"}},
        {std::nullopt, "/from/env", {"/from/env"}},
        {std::string(), "/from/env", {"/from/env"}},  // an empty option names nothing
        {std::nullopt, "", beside},                   // nor does an empty variable
        {std::nullopt, nullptr, beside},              // build folder first, then the installed layout
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each round, so a case never sees the variable of the one before.
        const AssetsVariable env(c.env);
        EXPECT_EQ(SdlAssetsFolder::Candidates(c.option), c.tried)
            << c.option.value_or("(no option)") << " / " << (c.env ? c.env : "(unset)");
    }
}

// A folder with the given files made empty; "dir/" makes a folder.
void Lay(const test::TempDir& root, std::initializer_list<const char*> entries) {
    for (const char* entry : entries) {
        const fs::path path = fs::path(root.Path()) / entry;
        // The last character is read, so an entry must not be empty.
        if (std::string(entry).back() == '/') {
            fs::create_directories(path);
        } else {
            // Parent folders are made as needed, which lets a case name just the file.
            fs::create_directories(path.parent_path());
            std::ofstream(path) << "";
        }
    }
}

TEST(SdlAssetsFolderTest, AFolderHoldsTheAssetsOnlyWithPiecesAndTheEnglishStrings) {
    struct Case {
        std::initializer_list<const char*> entries;
        bool holds;
    };
    const Case cases[] = {
        {{"levels/", "languages/en/strings.xml"}, true},
        {{"languages/en/strings.xml"}, false},
        {{"levels/"}, false},
        {{"levels/", "languages/de/strings.xml"}, false},
        {{"levels", "languages/en/strings.xml"}, false},    // a file named levels
        {{"levels/", "languages/en/strings.xml/"}, false},  // a folder named strings.xml
    };
    for (const Case& c : cases) {
        // A new folder per case keeps the entries of earlier cases from completing a later one.
        const test::TempDir dir;
        Lay(dir, c.entries);
        EXPECT_EQ(SdlAssetsFolder::Holds(dir.Path()), c.holds) << *c.entries.begin();
    }
    EXPECT_FALSE(SdlAssetsFolder::Holds("/no/such/folder"));
}

TEST(SdlAssetsFolderTest, FindStopsAtTheFirstFolderThatHoldsTheAssets) {
    const test::TempDir good, empty;
    Lay(good, {"levels/", "languages/en/strings.xml"});
    {
        const AssetsVariable env(good.Path().c_str());
        const auto found = SdlAssetsFolder::Find(std::nullopt);
        EXPECT_EQ(found.dir, good.Path());
        // One entry in tried shows that the search did not go on after the match.
        EXPECT_EQ(found.tried, std::vector<std::string>{good.Path()});
    }
    // The earlier variable object ended with its block, so this one saves and later restores the
    // original value.
    const AssetsVariable env(empty.Path().c_str());
    const auto found = SdlAssetsFolder::Find(std::nullopt);
    EXPECT_EQ(found.dir, "") << "a named folder without the assets is not passed over";
    EXPECT_EQ(found.tried, std::vector<std::string>{empty.Path()});
}

}  // namespace
}  // namespace zentrak
