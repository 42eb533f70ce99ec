// Activation of the ping-pong delay at 96 kHz: four lines of 1.3 s taken,
// filled with near-silence and swapped in, with the audio thread held off
// (off the audio thread, where the owners switch effects). Deactivation frees
// them again in every iteration.
#include <benchmark/benchmark.h>

#include "framework/base/params/para_set.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"

namespace {

void BM_PingPongActivationAt96k(benchmark::State& state) {
    DelayPingPongR_c delay;
    ParaSet_c* set = nullptr;
    delay.defineParameters(&set, 2);
    delay.setSampleRate(96000.0f);
    for (auto _ : state) {
        delay.activate();
        benchmark::DoNotOptimize(delay.isReady());
        state.PauseTiming();
        delay.deactivate();
        state.ResumeTiming();
    }
    state.counters["line_samples"] = delay.getLineLength();
}

}  // namespace

BENCHMARK(BM_PingPongActivationAt96k)->Unit(benchmark::kMicrosecond);
