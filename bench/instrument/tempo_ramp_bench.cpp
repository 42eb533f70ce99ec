// One block of an opened 8 + 8 instrument, with all its modules, while the
// host's tempo holds against while it ramps: the host gives time info every
// block, and in the ramp every block brings a new tempo. A tempo change is
// one value with a change count that the parts, effects and voices take as
// they run, so the ramp should cost about what a steady block costs.
// Items per second are frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int kStereo = 8;
constexpr int kMono = 8;

const bench::PrivateSettings kSettings("vintrel-tempo-bench");

vst2::VstTimeInfo gTime;

// A host that supplies idle calls itself and gives its time info.
intptr_t timedHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    switch (opcode) {
        case vst2::audioMasterVersion:
            return vst2::kVstVersion;
        case vst2::audioMasterGetTime:
            return reinterpret_cast<intptr_t>(&gTime);
        case vst2::audioMasterCanDo:
            return ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0;
        default:
            return 0;
    }
}

// The instrument as a host with idle calls of its own plays it: no idle
// timer beside the blocks.
class BenchVintrel : public Vintrel_c {
public:
    BenchVintrel() : Vintrel_c(&timedHost, kStereo, kMono) {}
    void open() override {
        Vintrel_c::open();
        setIdleWatchdog(false);
    }
    void negotiate() {
        setOutputConfiguration(kStereo, kMono, 0);
        setOutputsNegotiated(true);
    }
};

void tempoBlock(benchmark::State& state, bool ramp) {
    const int frames = static_cast<int>(state.range(0));
    gTime = vst2::VstTimeInfo{};
    gTime.flags = vst2::kVstTempoValid;
    gTime.tempo = 120.0;
    gTime.sampleRate = kRate;
    auto instrument = vst2::makeOwnedEffect<BenchVintrel>();
    instrument->open();
    instrument->setSampleRate(kRate);
    instrument->setBlockSize(frames);
    instrument->negotiate();
    instrument->resume();
    std::vector<std::vector<float>> channels(2 * kStereo + kMono, std::vector<float>(frames));
    std::vector<float*> outputs;
    for (auto& c : channels) outputs.push_back(c.data());
    for (int warm = 0; warm < 16; ++warm)
        instrument->processReplacing(nullptr, outputs.data(), frames);
    int step = 0;
    for (auto _ : state) {
        // A ramp from 100 to 180 BPM and back, a new tempo every block.
        if (ramp) gTime.tempo = 100.0 + (step++ % 800) * 0.1;
        instrument->processReplacing(nullptr, outputs.data(), frames);
        benchmark::DoNotOptimize(outputs[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_SteadyTempoBlock(benchmark::State& state) {
    tempoBlock(state, false);
}
void BM_TempoRampBlock(benchmark::State& state) {
    tempoBlock(state, true);
}

BENCHMARK(BM_SteadyTempoBlock)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TempoRampBlock)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
