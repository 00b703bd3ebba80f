// The content hash a replay carries: the piece loader takes the levels folder's part as it reads
// the files, and the value must stay the one of hashing the folder file by file from disk (stored
// replays and the online board hold it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "platform/base/Fnv64.h"
#include "playfield/LevelPieceLoader.h"
#include "replay/ContentHash.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// The hash as the game first defined it: the folder listed and read again, file by file.
uint64_t FromDisk(const std::string& levelsDir, const GameData& data) {
    Fnv64 h;
    h.Add(uint32_t{1});  // the rules' version
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levelsDir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<char> buffer(1 << 16);
    for (const auto& path : files) {
        h.Text(path.filename().string());
        std::FILE* file = std::fopen(path.c_str(), "rbe");
        if (!file) continue;
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
            h.Bytes(buffer.data(), n);
        std::fclose(file);
    }
    for (const auto* table : {&data.speedLevelData, &data.scoreLevelData})
        for (const auto& [level, record] : *table) {
            h.Add(level);
            h.Add(record.factor);
        }
    h.Add(data.continueScore);
    h.Add(data.levelMax);
    return h.Value();
}

const std::string kLine =
    "<piece name=\"p\" kind=\"line\"><floor><line points=\"0,0 0,10\"/></floor></piece>";

struct FolderCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::vector<std::string> folders;                        // sub-folders
};

using ContentHashTest = test::GameTest;  // the player data's tables

TEST_F(ContentHashTest, ThePieceSetsHashIsTheFoldersReadFromDisk) {
    const FolderCase cases[] = {
        {"empty folder", {}, {}},
        {"pieces in name order",
         {{"02_b.xml", kLine}, {"01_a.xml", "<piece name=\"a\" kind=\"start\">x</piece>"}},
         {}},
        {"a broken piece", {{"01.xml", kLine}, {"02.xml", "<piece name="}}, {}},
        {"a file that is no piece", {{"01.xml", kLine}, {"notes.txt", "not a piece"}}, {}},
        {"a piece too large to load",
         {{"01.xml", kLine}, {"02.xml", std::string(LevelPieceLoader::MAX_FILE_BYTES + 10, ' ')}},
         {}},
        {"a sub-folder named like a piece", {{"01.xml", kLine}}, {"02.xml", "sub"}},
        {"an empty file", {{"01.xml", ""}, {"02", ""}}, {}},
    };
    const GameData& data = Data();
    const fs::path dir = fs::temp_directory_path() / "zentrak_content_hash_test";
    for (const FolderCase& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [name, bytes] : c.files) std::ofstream(dir / name, std::ios::binary) << bytes;
        for (const auto& name : c.folders) fs::create_directories(dir / name);
        const LevelPieceSet set = LevelPieceLoader::LoadDirectory(dir.string());
        EXPECT_EQ(ContentHash::Of(set.folderHash, data), FromDisk(dir.string(), data)) << c.what;
    }
    fs::remove_all(dir);

    const std::string shipped = std::string(ZENTRAK_ASSETS_DIR) + "/levels";
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(shipped);
    EXPECT_FALSE(set.lines.empty());
    EXPECT_EQ(ContentHash::Of(set.folderHash, data), FromDisk(shipped, data)) << "the shipped pieces";
    const std::string missing = shipped + "/no such folder";
    EXPECT_EQ(ContentHash::Of(LevelPieceLoader::LoadDirectory(missing).folderHash, data),
              FromDisk(missing, data))
        << "a missing folder";
}

}  // namespace
}  // namespace zentrak
