// Cost of one hub raise with as many handlers as the game has for OnGameHome (14).

#include <benchmark/benchmark.h>

#include <array>

#include "core/GameController.h"

namespace zentrak {
namespace {

// Times raising a hub event, once without an argument and once with an int: listeners subscribe
// before the timed loop, which then only raises. DoNotOptimize keeps the compiler from dropping
// the handlers' work.
struct Listener {
    int calls = 0;
    void OnGameHome() { benchmark::DoNotOptimize(++calls); }
    void OnTotalCoinSet(int coin) { benchmark::DoNotOptimize(calls += coin); }
};

// Both benchmark names spell out this number, so change them with it.
constexpr int kHandlers = 14;

void BM_RaiseGameHome14(benchmark::State& state) {
    GameController hub;
    std::array<Listener, kHandlers> listeners{};
    for (Listener& l : listeners) hub.OnGameHome.Subscribe<&Listener::OnGameHome>(&l);
    for (auto _ : state) hub.GameHome();
    // Items are handler calls, not raises: 1,000 iterations count as 14,000.
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_RaiseGameHome14);

void BM_RaiseTotalCoinSet14(benchmark::State& state) {
    GameController hub;
    std::array<Listener, kHandlers> listeners{};
    for (Listener& l : listeners) hub.OnTotalCoinSet.Subscribe<&Listener::OnTotalCoinSet>(&l);
    int coin = 0;
    // The argument cycles through 1 to 7, then 0, so it differs from one raise to the next.
    for (auto _ : state) hub.TotalCoinSet(++coin & 7);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_RaiseTotalCoinSet14);

}  // namespace
}  // namespace zentrak

BENCHMARK_MAIN();
