#include "replay/ContentHash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/GameData.h"

namespace zentrak {
namespace {

class Fnv {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Add(static_cast<uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t ContentHash::Of(const std::string& levelsDir, const GameData& data) {
    Fnv h;
    h.Add(RULES_VERSION);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(levelsDir, ec))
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

}  // namespace zentrak
