// 64 drum synthesisers rendering together, as a full voice pool would play
// them: one block of each voice per 256 frames, sharing the instrument's
// wavetable bank, scratch buses and per-sound noise state, with half noise so
// the filter runs too. "realtime_share" is the time taken over the block's
// duration at 44.1 kHz (0.1 = a tenth of one core's real time).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/sound/sources/drum_bench_support.h"

namespace {

using namespace drum_bench;

constexpr int kVoices = 64;

void BM_DrumSynth64Voices(benchmark::State& state) {
    DrumSynthShared shared;
    processor_bench::OutputBus out("Sound", 1);
    std::vector<std::unique_ptr<DrumSynthVoice>> voices;
    for (int v = 0; v < kVoices; ++v) {
        voices.push_back(std::make_unique<DrumSynthVoice>(shared, &out.bus));
    }
    shared.synthSet->setValue(0, GenDrumSynth_c::kMixNoise, 50);
    voices.front()->synth.parameterChanged(0, -1);
    for (int v = 0; v < kVoices; ++v) voices[v]->blocks = v % kNoteBlocks;
    for (auto _ : state) {
        out.start();
        for (auto& voice : voices) {
            if (voice->blocks == 0) voice->start(60);
            const bool finished = voice->synth.render(kFrames);
            voice->blocks = (finished || voice->blocks + 1 == kNoteBlocks) ? 0 : voice->blocks + 1;
        }
        benchmark::DoNotOptimize(out.bus.getChannel(0)[kFrames - 1]);
    }
    processor_bench::reportPerFrame(state, kFrames * kVoices);
    state.counters["realtime_share"] = benchmark::Counter(
        static_cast<double>(kFrames) / kRate,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_DrumSynth64Voices);
