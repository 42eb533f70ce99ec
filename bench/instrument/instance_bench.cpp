// One instrument instance's life as a host's plug-in scan sees it: the
// factory's construction, open and destruction, each timed alone (ms), and
// the resident memory one opened instance adds. Settings live in a private
// temporary folder, with no content root configured.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/private_settings.h"
#include "bench/support/resident_memory.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace {

using Clock = std::chrono::steady_clock;

const bench::PrivateSettings kSettings("vintrel-instance-bench");

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using bench::residentBytes;

enum class Phase { Construct, Open, Destroy };

// Times one phase of each instance's life. The first instance in a process
// pays for touching its memory for the first time; later ones reuse what the
// one before freed, so the resident growth is reported for the first only.
void instancePhase(benchmark::State& state, Phase timed) {
    const bool first = state.max_iterations == 1;
    double residentMiB = 0.0;
    for (auto _ : state) {
        const long before = residentBytes();
        auto start = Clock::now();
        vst2::OwnedEffect<Vintrel_c> instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        double seconds = timed == Phase::Construct ? secondsSince(start) : 0.0;
        start = Clock::now();
        instance->open();
        if (timed == Phase::Open) seconds = secondsSince(start);
        residentMiB = static_cast<double>(residentBytes() - before) / (1024.0 * 1024.0);
        start = Clock::now();
        instance.reset();
        if (timed == Phase::Destroy) seconds = secondsSince(start);
        state.SetIterationTime(seconds);
    }
    if (first) state.counters["resident_MiB"] = residentMiB;
}

void BM_FirstInstanceConstruction(benchmark::State& state) {
    instancePhase(state, Phase::Construct);
}
void BM_InstanceConstruction(benchmark::State& state) {
    instancePhase(state, Phase::Construct);
}
void BM_InstanceOpen(benchmark::State& state) {
    instancePhase(state, Phase::Open);
}
void BM_InstanceDestruction(benchmark::State& state) {
    instancePhase(state, Phase::Destroy);
}

// Registered first, so that it runs on the process's fresh memory.
BENCHMARK(BM_FirstInstanceConstruction)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceConstruction)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceOpen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceDestruction)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
