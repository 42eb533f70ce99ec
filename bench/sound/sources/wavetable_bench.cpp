// The wavetable build per sample-rate change: the harmonic tables, 767
// harmonic sums over up to 25 groups, normalisation of the 100 tables, and the
// hand-over of the new store (no reader is waiting here).
#include <benchmark/benchmark.h>

#include "framework/base/params/para_set.h"
#include "sound/sources/wavetables/wave_rom3m.h"

namespace {

void BM_WavetableRebuild(benchmark::State& state) {
    ParaSet_c* set = nullptr;
    WaveROM3M_c bank(1);
    bank.defineParameters(&set, 1);
    bank.setSampleRate(44100.0f);
    bank.prepare(true);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        bank.setSampleRate(high ? 48000.0f : 44100.0f);
        benchmark::DoNotOptimize(bank.tableFor(60, WaveROM3M_c::kSaw)[1]);
    }
}

}  // namespace

BENCHMARK(BM_WavetableRebuild)->Unit(benchmark::kMillisecond);
