// What overlapping HUD messages cost: messages shown at one instant or 1 ms apart, each in a
// window of its own until it has faded out, played to the end of the last fade-out. The cost
// per message should not grow with the number of windows on screen together.
#include <benchmark/benchmark.h>

#include "app/HUDManager.h"
#include "platform/sim/Session.h"

namespace {

using namespace corvane;

/// A message's duration as the diagnostics copy shows it, seconds.
constexpr double kDuration = 2.0;
/// Longer than a message's duration and its fade-out, seconds.
constexpr double kAfterMessages = kDuration + 1;

/// Shows `state.range(0)` messages `gap` seconds apart, then plays until every one has faded
/// out and its window is gone.
void showOverlapping(benchmark::State& state, double gap) {
    auto& runtime = platform::sim::virtualRuntime();
    const auto count = state.range(0);
    for (auto _ : state) {
        for (auto i = count; i > 0; --i) {
            runtime.advance(gap);
            HUDManager::shared().show("Diagnostics copied", kDuration, 300);
        }
        runtime.advance(kAfterMessages);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HUDMessagesAtOneInstant(benchmark::State& state) {
    showOverlapping(state, 0);
}
BENCHMARK(BM_HUDMessagesAtOneInstant)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_HUDMessagesOneMillisecondApart(benchmark::State& state) {
    showOverlapping(state, 0.001);
}
BENCHMARK(BM_HUDMessagesOneMillisecondApart)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
