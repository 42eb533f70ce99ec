// The whole tone chain of one voice per frame, as the voice runs it: crusher
// and distortion in place on the generator's bus, the modulated filter into
// the panner's bus, the hum in place there, and the panner adding into the
// sound's bus. The generator's block is refilled before each block.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sound/processors/processor_bench_support.h"
#include "sound/processors/voice/crush.h"
#include "sound/processors/voice/dist_simp2.h"
#include "sound/processors/voice/filter_sv3.h"
#include "sound/processors/voice/pan_vol.h"
#include "sound/processors/voice/pha_hum.h"

namespace {

using namespace processor_bench;

void BM_VoiceToneChain(benchmark::State& state) {
    const bool stereo = state.range(0) != 0;
    std::vector<float> cutoff(34), resonance(34, 0.4f), ones(34, 1.0f);
    for (int i = 0; i < 34; ++i) cutoff[i] = 0.5f + 0.01f * i;
    SourceBus filBuf("FilBuf", stereo);
    OutputBus panBuf("PanBuf");
    OutputBus insBuf("InsBuf");
    Crush_c crush;
    DistSimp2_c dist;
    FilterSV3_c filter;
    PhaHum_c hum;
    PanVol_c panner;
    ParaSet_c *crushSet = nullptr, *distSet = nullptr, *filterSet = nullptr, *humSet = nullptr,
              *pannerSet = nullptr;
    for (Part_c* p : std::initializer_list<Part_c*>{&crush, &dist, &filter}) {
        p->setInputBus(&filBuf.bus);
    }
    crush.setOutputBuses(&filBuf.bus, nullptr);
    dist.setOutputBuses(&filBuf.bus, nullptr);
    filter.setOutputBuses(&panBuf.bus, nullptr);
    hum.setInputBus(&panBuf.bus);
    hum.setOutputBuses(&panBuf.bus, nullptr);
    panner.setInputBus(&panBuf.bus);
    panner.setOutputBuses(&insBuf.bus, nullptr);
    filter.bindVoice(nullptr, cutoff.data(), resonance.data(), ones.data(), nullptr);
    panner.setGainSource(ones.data());
    prepare(crush, crushSet);
    prepare(dist, distSet);
    prepare(filter, filterSet);
    prepare(hum, humSet);
    prepare(panner, pannerSet);
    crushSet->setValue(0, Crush_c::kResolution, 1000);
    distSet->setValue(0, DistSimp2_c::kIntense, 30);
    filterSet->setValue(0, FilterSV3_c::kType, sv_filter::kLP24);
    humSet->setValue(0, PhaHum_c::kStrength, 20);
    const Note_c note(60, 100);
    for (Part_c* p : std::initializer_list<Part_c*>{&crush, &dist, &filter, &hum, &panner}) {
        p->beginNote(0, note, false);
    }
    panner.setPan(-0.2f);
    for (auto _ : state) {
        filBuf.refill();
        panBuf.start();
        insBuf.start();
        crush.processAudio(kFrames);
        dist.shapeBlock(kFrames);
        filter.processAudio(kFrames);
        hum.processAudio(kFrames);
        panner.renderToOutput(false, kFrames);
        benchmark::DoNotOptimize(insBuf.bus.getChannel(1)[kFrames - 1]);
    }
    reportPerFrame(state);
}

}  // namespace

// Argument: 0 mono generator, 1 stereo generator.
BENCHMARK(BM_VoiceToneChain)->Arg(0)->Arg(1);
