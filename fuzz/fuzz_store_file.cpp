// The store file: whatever bytes lie in the data folder as the SQLite store (and, when the data
// says so, its write-ahead log), opened through the game's store. Opening must never fail, and a
// store that says it saves must give back what was saved after a reopening.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/store/SqlitePreferenceStore.h"

using namespace zentrak;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = fuzz::ScratchFolder("zentrak_fuzz_store");
    return folder;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const fs::path db = Folder() / SqlitePreferenceStore::kFileName;
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
    const bool withLog = in.ConsumeBool();
    const std::string log = withLog ? in.ConsumeRandomLengthString(size) : std::string();
    Write(db, in.ConsumeRemainingBytesAsString());
    if (withLog) Write(db.string() + "-wal", log);

    // Opened as the game opens it: its keys only.
    const std::vector<std::string> keys(GameData::STORED_KEYS.begin(), GameData::STORED_KEYS.end());
    bool saves = false;
    {
        SqlitePreferenceStore store(db.string(), keys);
        for (std::string_view key : GameData::STORED_KEYS) {
            (void)store.GetInt(key, -1);
            (void)store.GetString(key);
        }
        store.SetInt("coin", 777);
        store.SetString("bonus_end_time", "2026-01-15 12:00:00");
        saves = store.Persistent();
    }
    SqlitePreferenceStore again(db.string(), keys);
    if (saves && (again.GetInt("coin") != 777 || again.GetString("bonus_end_time") != "2026-01-15 12:00:00"))
        __builtin_trap();
    return 0;
}
