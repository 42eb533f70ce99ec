// Cost per frame of each insert and send effect at 44.1 kHz, in place on one
// bus as the insert slots run them, with mono or stereo content where the
// effect has both kernels, in blocks of 1, 100 and 256 frames. BM_BusOnly is
// the cost of writing the input into the bus, included in every other figure.
#include "bench/sound/processors/effects/effect_bench_support.h"
#include "sound/processors/effects/crusher/crush_x.h"
#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/dynamics/compressor.h"
#include "sound/processors/effects/dynamics/gator.h"
#include "sound/processors/effects/filter/glo_fil.h"
#include "sound/processors/effects/filter/wah_wah.h"
#include "sound/processors/effects/reverb/reverb2.h"

namespace {

using effect_bench::Slot;

// Settings that make each unit do its usual work.
template <class E>
void configure(Slot<E>&) {}

template <>
void configure(Slot<Delay2R_c>& s) {
    s.set(Delay2_c::kModDepth, 200);
    s.set(Delay2_c::kFilter, -50);
}
template <>
void configure(Slot<Flanger2R_c>& s) {
    s.set(Flanger2_c::kWet, 50);
}
template <>
void configure(Slot<GloFilR_c>& s) {
    s.effect->resume();  // starts the sweep
}
template <>
void configure(Slot<Compressor_c>& s) {
    s.set(Compressor_c::kRatio, 400);
    s.set(Compressor_c::kThreshold, -200);
}

template <class E>
void BM_Effect(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool stereo = state.range(1) != 0;
    Slot<E> slot;
    configure(slot);
    const std::vector<float> left = effect_bench::noise(frames, 0.5f, 1);
    const std::vector<float> right = effect_bench::noise(frames, 0.5f, 2);
    for (auto _ : state) slot.run(left.data(), right.data(), frames, stereo);
    effect_bench::reportPerFrame(state, frames);
}

void BM_BusOnly(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool stereo = state.range(1) != 0;
    Slot<Compressor_c> slot;
    const std::vector<float> x = effect_bench::noise(frames, 0.5f, 1);
    for (auto _ : state) {
        slot.write(x.data(), x.data(), frames, stereo);
        benchmark::DoNotOptimize(slot.bus.getChannel(0)[frames - 1]);
    }
    effect_bench::reportPerFrame(state, frames);
}

// Blocks of 1, 100 and 256 frames, mono (0) and stereo (1) content.
void monoAndStereo(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1, 100, 256}, {0, 1}});
}
// Units with stereo kernels only.
void stereoOnly(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1, 100, 256}, {1}});
}

}  // namespace

BENCHMARK(BM_BusOnly)->Apply(monoAndStereo);
BENCHMARK(BM_Effect<Delay2R_c>)->Apply(monoAndStereo);
BENCHMARK(BM_Effect<DelayPingPongR_c>)->Apply(stereoOnly);
BENCHMARK(BM_Effect<Flanger2R_c>)->Apply(stereoOnly);
BENCHMARK(BM_Effect<Reverb2R_c>)->Apply(stereoOnly);
BENCHMARK(BM_Effect<GloFilR_c>)->Apply(stereoOnly);
BENCHMARK(BM_Effect<CrushX_c>)->Apply(monoAndStereo);
BENCHMARK(BM_Effect<Compressor_c>)->Apply(monoAndStereo);
BENCHMARK(BM_Effect<GatorR_c>)->Apply(stereoOnly);
BENCHMARK(BM_Effect<WahWahR_c>)->Apply(stereoOnly);
