// The sample pool's construction: time to build the 13,050 zones and the
// parameter set of 435 × 610 parameters, the heap it holds before any sample
// is loaded, and the time to take it down again.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "sound/sources/pool/wave_ram2.h"

namespace {

size_t heapInUse() {
    return mallinfo2().uordblks;
}

void BM_PoolConstruction(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto pool = std::make_unique<WaveRAM2_c>();
        bytes = heapInUse() - before + sizeof(WaveRAM2_c);
        benchmark::DoNotOptimize(pool.get());
        state.PauseTiming();
        pool.reset();
        state.ResumeTiming();
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PoolConstruction)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PoolDestruction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pool = std::make_unique<WaveRAM2_c>();
        state.ResumeTiming();
        pool.reset();
    }
}
BENCHMARK(BM_PoolDestruction)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
