// Costs of the engine's module building blocks: the tone modules' panner over
// real buses (per frame). The "per_frame" counter is the time per frame (shown
// with an SI prefix: 0.5n = 0.5 ns).
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
#include "framework/engine/effects/variator_tone.h"

namespace {

constexpr int kMaxFrames = 1024;

const float* fill() {
    return NearSilenceBlock::shared().data();
}

void reportPerFrame(benchmark::State& state, int frames) {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A mono input bus spread over a stereo output bus, gain and pan moving every step.
void BM_PanToStereo(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    InBuffer2_c in, out;
    in.setup("PanIn", kMaxFrames, 1, fill(), false, false);
    out.setup("PanOut", kMaxFrames, 2, fill(), false, false);
    in.startBlock(frames);
    out.startBlock(frames);
    const std::vector<float> signal(static_cast<size_t>(frames), 0.25f);
    in.writeMono(signal.data(), frames);
    std::vector<float> gains(kMaxFrames / 8), pans(kMaxFrames / 8);
    for (size_t i = 0; i < gains.size(); ++i) {
        gains[i] = (i % 2 == 0) ? 0.5f : 1.0f;
        pans[i] = (i % 3 == 0) ? -0.5f : 0.5f;
    }
    VariatorTone_c tone;
    tone.setInputBus(&in);
    tone.setOutputBuses(&out, nullptr);
    float gainState = 0.0f, panState = 1.0f;
    for (auto _ : state) {
        tone.panToStereo(frames, gains.data(), pans.data(), &gainState, &panState);
        benchmark::DoNotOptimize(out.getChannel(1)[frames - 1]);
    }
    reportPerFrame(state, frames);
}

}  // namespace

BENCHMARK(BM_PanToStereo)->Arg(64)->Arg(256)->Arg(1024);
