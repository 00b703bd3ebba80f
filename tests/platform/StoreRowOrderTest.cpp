// A store file whose rows are out of key order (one key's bytes changed in place, as a bad sector
// or a stray write leaves it) looks healthy to a quick check, yet a write then stands beside the
// old row and reading back finds the old value: what the player earns seems lost. Found by the
// store-file fuzz target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

TEST(StoreRowOrderTest, RowsOutOfOrderAreDamageNotData) {
    test::TempDir dir;
    const std::string path = dir.File(SqlitePreferenceStore::kFileName);
    {
        SqlitePreferenceStore store(path);
        store.SetInt("best_score", 3);
        store.SetInt("coin", 14);
        store.SetInt("level", 2);
    }
    // "coin" becomes "zoin": same length, now sorted after "level" but stored before it.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    const size_t at = bytes.find("coin");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'z';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    {
        SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.Persistent());
        EXPECT_FALSE(store.HasKey("level")) << "a fresh store, the damaged one moved aside";
        store.SetInt("coin", 777);
    }
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    SqlitePreferenceStore again(path);
    EXPECT_EQ(again.GetInt("coin"), 777);
}

}  // namespace
}  // namespace zentrak
