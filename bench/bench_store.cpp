// Latency of one durable preference-store write (the commit of the write-ahead log, synced), and of
// an action that stores two keys together.
// Besides the mean per iteration, the median and the 99th percentile of single writes are
// reported as median_us and p99_us.
//
//     build/release/bench/bench_store --benchmark_min_time=2

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
