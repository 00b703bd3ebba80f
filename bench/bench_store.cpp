// Latency of one durable preference-store write (the commit of the write-ahead log, synced), and of
// an action that stores two keys together; and opening the store (lock, check, read) of a few rows
// and of 10 MB of rows the game does not know, against one bare 4 KiB write and fdatasync.
// Besides the mean per iteration, the median and the 99th percentile of single writes are
// reported as median_us and p99_us.
//
//     build/release/bench/bench_store --benchmark_min_time=2

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentrak-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

template <class Write>
void MeasureWrites(benchmark::State& state, Write write) {
    const std::string dir = FreshFolder();
    {
        zentrak::SqlitePreferenceStore store(dir + "/" + zentrak::SqlitePreferenceStore::kFileName);
        if (!store.Persistent()) state.SkipWithError("store did not open");
        std::vector<double> micros;
        micros.reserve(1 << 16);
        int32_t i = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            write(store, i++);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        auto percentile = [&](size_t per100) {
            if (micros.empty()) return 0.0;
            const auto at = micros.begin() + static_cast<std::ptrdiff_t>(micros.size() * per100 / 100);
            std::nth_element(micros.begin(), at, micros.end());
            return *at;
        };
        state.counters["median_us"] = percentile(50);
        state.counters["p99_us"] = percentile(99);
    }
    std::filesystem::remove_all(dir);
}

void BM_StoreSetInt(benchmark::State& state) {
    MeasureWrites(state, [](zentrak::IPreferenceStore& store, int32_t i) { store.SetInt("coin", i); });
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
    MeasureWrites(state, [](zentrak::IPreferenceStore& store, int32_t i) {
        store.SetString("bonus_end_time", i % 2 ? "2026-01-18 12:00:00" : "2026-01-19 08:30:00");
    });
}
BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);

// A purchase: the item and the coins, stored together in one batch (one commit).
void BM_StoreTwoKeyAction(benchmark::State& state) {
    MeasureWrites(state, [](zentrak::IPreferenceStore& store, int32_t i) {
        const zentrak::PreferenceBatch batch(store);
        store.SetInt("shield_item", i);
        store.SetInt("coin", -i);
    });
}
BENCHMARK(BM_StoreTwoKeyAction)->Unit(benchmark::kMicrosecond);

// A change while another program holds the file's write lock: what a frame waits for it (max_us:
// the longest single change, which a preempted thread can make long too; over_2ms: how many took
// longer than 2 ms).
void BM_StoreSetIntUnderLock(benchmark::State& state) {
    const std::string dir = FreshFolder();
    const std::string path = dir + "/" + zentrak::SqlitePreferenceStore::kFileName;
    {
        zentrak::SqlitePreferenceStore store(path);
        store.SetInt("coin", 0);
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int32_t i = 0;
        double longest = 0;
        int64_t slow = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            store.SetInt("coin", ++i);
            const double took =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, took);
            slow += took > 2000;
        }
        state.counters["max_us"] = longest;
        state.counters["over_2ms"] = static_cast<double>(slow);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetIntUnderLock)->Unit(benchmark::kMicrosecond);

// The floor of any durable write: 4 KiB written and synced.
void BM_BareFdatasync(benchmark::State& state) {
    const std::string dir = FreshFolder();
    const int fd = ::open((dir + "/file").c_str(), O_RDWR | O_CREAT, 0644);
    const std::string page(4096, 'p');
    for (auto _ : state) {
        if (::pwrite(fd, page.data(), page.size(), 0) != 4096 || ::fdatasync(fd) != 0)
            state.SkipWithError("write");
    }
    ::close(fd);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BareFdatasync)->Unit(benchmark::kMicrosecond);

// Opening the store as the game does (its keys only), on its own few rows (0) or with 10 MB of
// foreign rows besides (1); with 2, the large one read whole (every row into memory).
void BM_StoreOpen(benchmark::State& state) {
    const std::string dir = FreshFolder();
    const std::string path = dir + "/" + zentrak::SqlitePreferenceStore::kFileName;
    {
        zentrak::SqlitePreferenceStore store(path);
        for (std::string_view key : zentrak::GameData::STORED_KEYS) store.SetInt(key, 1);
    }
    if (state.range(0) > 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                     "INSERT INTO preferences SELECT 'junk' || i, printf('%.80c', 'j') FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::vector<std::string> keys(zentrak::GameData::STORED_KEYS.begin(),
                                  zentrak::GameData::STORED_KEYS.end());
    if (state.range(0) == 2) keys.clear();
    for (auto _ : state) {
        zentrak::SqlitePreferenceStore store(path, keys);
        if (!store.Persistent()) state.SkipWithError("store did not open");
    }
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
