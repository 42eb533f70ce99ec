// The drum machine editor's window, opened headless and closed: the first
// open in the process (skin images decoded, memory touched for the first
// time) and later ones, each timed alone (ms), with the resident memory an
// open adds; and the close that releases the pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/support/private_settings.h"
#include "bench/support/resident_memory.h"
#include "gui/skin/skin.h"

namespace {

using Clock = std::chrono::steady_clock;
using editor_bench::EditedInstrument;

const bench::PrivateSettings kSettings("vintrel-editor-open-bench");

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using bench::residentBytes;

enum class Phase { Open, Close };

// One instrument for the run; each iteration opens its window and closes it,
// timing one of the two, and reports the resident growth of the last open.
void windowPhase(benchmark::State& state, Phase timed) {
    vintrel::skin::installSkin();
    EditedInstrument edited;
    double residentMiB = 0.0;
    for (auto _ : state) {
        const long before = residentBytes();
        auto start = Clock::now();
        if (!edited.editor->open(nullptr)) {
            state.SkipWithError("the editor did not open");
            return;
        }
        double seconds = timed == Phase::Open ? secondsSince(start) : 0.0;
        residentMiB = static_cast<double>(residentBytes() - before) / (1024.0 * 1024.0);
        start = Clock::now();
        edited.editor->close();
        if (timed == Phase::Close) seconds = secondsSince(start);
        state.SetIterationTime(seconds);
    }
    state.counters["resident_MiB"] = residentMiB;
}

void BM_FirstOpen(benchmark::State& state) {
    windowPhase(state, Phase::Open);
}
void BM_Open(benchmark::State& state) {
    windowPhase(state, Phase::Open);
}
void BM_Close(benchmark::State& state) {
    windowPhase(state, Phase::Close);
}

// Registered first, so that it runs on the process's fresh memory.
BENCHMARK(BM_FirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
