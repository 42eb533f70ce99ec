// The voice filter per frame: each of the eight types, static (mono) and
// modulated (mono and stereo input), with a cutoff array that moves every
// control step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sound/processors/processor_bench_support.h"
#include "sound/processors/voice/filter_sv3.h"

namespace {

using namespace processor_bench;

void runFilter(benchmark::State& state, bool modulated, bool stereo) {
    const int type = static_cast<int>(state.range(0));
    std::vector<float> cutoff(34), resonance(34, 0.4f), gain(34, 1.0f);
    for (int i = 0; i < 34; ++i) cutoff[i] = 0.5f + 0.01f * i;
    SourceBus in("FilBuf", stereo);
    OutputBus out("PanBuf");
    FilterSV3_c filter;
    ParaSet_c* shared = nullptr;
    filter.setInputBus(&in.bus);
    filter.setOutputBuses(&out.bus, nullptr);
    if (modulated) {
        filter.bindVoice(nullptr, cutoff.data(), resonance.data(), gain.data(), nullptr);
    } else {
        filter.bindVoice(nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    prepare(filter, shared);
    shared->setValue(0, FilterSV3_c::kType, type);
    shared->setValue(0, FilterSV3_c::kCutoff, 3000);
    shared->setValue(0, FilterSV3_c::kResonance, 40);
    filter.beginNote(0, Note_c(60, 100), false);
    for (auto _ : state) {
        in.refill();
        out.start();
        filter.processAudio(kFrames);
        benchmark::DoNotOptimize(out.bus.getChannel(0)[kFrames - 1]);
    }
    reportPerFrame(state);
}

void BM_FilterSV3StaticMono(benchmark::State& state) {
    runFilter(state, false, false);
}
void BM_FilterSV3ModulatedMono(benchmark::State& state) {
    runFilter(state, true, false);
}
void BM_FilterSV3ModulatedStereo(benchmark::State& state) {
    runFilter(state, true, true);
}

}  // namespace

// Argument: the type, 1 LP12, 2 LP24, 3 HP12, 4 HP24, 5 BP12, 6 BP24, 7 BR12, 8 BR24.
BENCHMARK(BM_FilterSV3StaticMono)->DenseRange(1, 8);
BENCHMARK(BM_FilterSV3ModulatedMono)->DenseRange(1, 8);
BENCHMARK(BM_FilterSV3ModulatedStereo)->DenseRange(1, 8);
