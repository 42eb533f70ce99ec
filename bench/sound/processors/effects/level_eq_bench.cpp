// The level stage and the equaliser per frame, mono and stereo input. The
// equaliser runs in its insert form in place, in mode 0 (flat: nothing
// written), 4 (band 1 alone) and 15 (every band).
#include <benchmark/benchmark.h>

#include "bench/sound/processors/processor_bench_support.h"
#include "sound/processors/effects/eq3.h"
#include "sound/processors/effects/glo_vol_pan.h"

namespace {

using namespace processor_bench;

void BM_GloVolPan(benchmark::State& state) {
    SourceBus in("InsBuf", state.range(0) != 0);
    OutputBus out("Stereo OutBuf");
    GloVolPan_c stage;
    ParaSet_c* shared = nullptr;
    stage.setInputBus(&in.bus);
    stage.setOutputBuses(&out.bus, nullptr);
    prepare(stage, shared);
    shared->setValue(0, GloVolPan_c::kPan, 30);
    stage.recalculate(Part_c::kParameterChanged, 0, -1);
    for (auto _ : state) {
        in.refill();
        out.start();
        stage.processAudio(kFrames);
        benchmark::DoNotOptimize(out.bus.getChannel(1)[kFrames - 1]);
    }
    reportPerFrame(state);
}

void BM_EQ3R(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    SourceBus bus("InsBuf", state.range(1) != 0);
    EQ3R_c eq;
    ParaSet_c* shared = nullptr;
    eq.setInputBus(&bus.bus);
    eq.setOutputBuses(&bus.bus, nullptr);
    prepare(eq, shared);
    if (mode & eq3::kLowShelf) shared->setValue(0, EQ3_c::kGainLo, 15);
    if (mode & eq3::kBand1) shared->setValue(0, EQ3_c::kGain1, 60);
    if (mode & eq3::kBand2) shared->setValue(0, EQ3_c::kGain2, -40);
    if (mode & eq3::kHighShelf) shared->setValue(0, EQ3_c::kGainHi, -15);
    eq.recalculate(Part_c::kParameterChanged, 0, -1);
    if (eq.getMode() != mode) state.SkipWithError("mode not reached");
    for (auto _ : state) {
        bus.refill();
        eq.processAudio(kFrames);
        benchmark::DoNotOptimize(bus.bus.getChannel(0)[kFrames - 1]);
    }
    reportPerFrame(state);
}

}  // namespace

// Argument: 0 mono input, 1 stereo input.
BENCHMARK(BM_GloVolPan)->Arg(0)->Arg(1);
// Arguments: the mode, then 0 mono / 1 stereo.
BENCHMARK(BM_EQ3R)->ArgsProduct({{0, 4, 15}, {0, 1}});
