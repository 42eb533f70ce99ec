// The voice's other tone modules per frame: the noise filter (each type; it
// reads mono only), crusher, distortion and hum in place, and the panner from
// mono and from stereo input. The refill of the input before each block is
// measured alone as BM_BlockRefill.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sound/processors/processor_bench_support.h"
#include "sound/processors/voice/crush.h"
#include "sound/processors/voice/dist_simp2.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/processors/voice/pan_vol.h"
#include "sound/processors/voice/pha_hum.h"

namespace {

using namespace processor_bench;

// The first benchmark argument read as the input form: 0 gives a mono source, any other value a
// stereo one. Every benchmark here uses it except BM_FilterXM, whose argument is the filter type
// instead.
bool stereoArg(const benchmark::State& state) {
    return state.range(0) != 0;
}

// Times only what the other benchmarks here pay before each block: starting the bus, copying the
// stored noise into it and mixing the centre in. Its figure can be taken off theirs to leave the
// module alone.
void BM_BlockRefill(benchmark::State& state) {
    SourceBus bus("FilBuf", stereoArg(state));
    for (auto _ : state) {
        bus.refill();
        benchmark::DoNotOptimize(bus.bus.getChannel(0)[kFrames - 1]);
    }
    reportPerFrame(state);
}

// The noise filter always gets a mono source, whatever the argument, and the argument goes to
// kType instead.
void BM_FilterXM(benchmark::State& state) {
    SourceBus in("DS FilBuf", false);
    OutputBus out("DS OutBuf");
    FilterXM_c filter;
    ParaSet_c* shared = nullptr;
    filter.setInputBus(&in.bus);
    filter.setOutputBuses(&out.bus, nullptr);
    // With every binding null there are no modulation arrays, so cutoff and resonance stay at the
    // values set below.
    filter.bindVoice(nullptr, nullptr, nullptr, nullptr, nullptr);
    // prepare must come before any setValue: shared stays null until defineParameters fills it in.
    prepare(filter, shared);
    shared->setValue(0, FilterXM_c::kType, static_cast<int>(state.range(0)));
    shared->setValue(0, FilterXM_c::kCutoff, 5000);
    shared->setValue(0, FilterXM_c::kResonance, 60);
    filter.beginNote(0, Note_c(60, 100), false);
    for (auto _ : state) {
        in.refill();
        out.start();
        filter.processAudio(kFrames);
        benchmark::DoNotOptimize(out.bus.getChannel(0)[kFrames - 1]);
    }
    reportPerFrame(state);
}

// An in-place module over one bus, refilled before each block.
template <class Module, class Process>
void runInPlace(benchmark::State& state, int param, int value, Process process) {
    // Input and output are the same bus, so the module overwrites its own input. Without the
    // refill on each pass, every block would process the previous block's result instead of fresh
    // noise.
    SourceBus bus("FilBuf", stereoArg(state));
    Module module;
    ParaSet_c* shared = nullptr;
    module.setInputBus(&bus.bus);
    module.setOutputBuses(&bus.bus, nullptr);
    prepare(module, shared);
    shared->setValue(0, param, value);
    module.beginNote(0, Note_c(60, 100), false);
    for (auto _ : state) {
        bus.refill();
        // The caller picks the call through this lambda because the distortion runs through
        // shapeBlock, not processAudio.
        process(module);
        benchmark::DoNotOptimize(bus.bus.getChannel(0)[kFrames - 1]);
    }
    reportPerFrame(state);
}

void BM_Crush(benchmark::State& state) {
    runInPlace<Crush_c>(state, Crush_c::kResolution, 800,
                        [](Crush_c& m) { m.processAudio(kFrames); });
}

void BM_DistSimp2(benchmark::State& state) {
    runInPlace<DistSimp2_c>(state, DistSimp2_c::kIntense, 60,
                            [](DistSimp2_c& m) { m.shapeBlock(kFrames); });
}

void BM_PhaHum(benchmark::State& state) {
    runInPlace<PhaHum_c>(state, PhaHum_c::kStrength, 50,
                         [](PhaHum_c& m) { m.processAudio(kFrames); });
}

void BM_PanVol(benchmark::State& state) {
    // 34 entries rising by 0.01 from 0.5 to 0.83 (0.5 + 0.01 × 33), so the gain changes along the
    // block.
    std::vector<float> gains(34);
    for (int i = 0; i < 34; ++i) gains[i] = 0.5f + 0.01f * i;
    SourceBus in("PanBuf", stereoArg(state));
    OutputBus out("InsBuf");
    PanVol_c panner;
    ParaSet_c* shared = nullptr;
    panner.setInputBus(&in.bus);
    panner.setOutputBuses(&out.bus, nullptr);
    panner.setGainSource(gains.data());
    prepare(panner, shared);
    panner.beginNote(0, Note_c(60, 100), false);
    panner.setPan(0.3f);
    for (auto _ : state) {
        in.refill();
        out.start();
        panner.renderToOutput(false, kFrames);
        benchmark::DoNotOptimize(out.bus.getChannel(1)[kFrames - 1]);
    }
    reportPerFrame(state);
}

}  // namespace

// Argument: 0 mono input, 1 stereo input (BM_FilterXM: the type 1..7).
BENCHMARK(BM_BlockRefill)->Arg(0)->Arg(1);
// DenseRange(1, 7) runs one benchmark for each type from 1 to 7.
BENCHMARK(BM_FilterXM)->DenseRange(1, 7);
BENCHMARK(BM_Crush)->Arg(0)->Arg(1);
BENCHMARK(BM_DistSimp2)->Arg(0)->Arg(1);
BENCHMARK(BM_PhaHum)->Arg(0)->Arg(1);
BENCHMARK(BM_PanVol)->Arg(0)->Arg(1);
