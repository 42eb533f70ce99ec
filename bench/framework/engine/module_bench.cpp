// Costs of the engine's module building blocks: the tone modules' panner over
// real buses (per frame), planning one curved envelope segment, one LFO
// segment change, and routing a part to its buses at note start (each per
// call). The "per_frame" counter is the time per frame (shown with an SI
// prefix: 0.5n = 0.5 ns).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/base/parts/part.h"
#include "framework/engine/blocks/registered_blocks.h"
#include "framework/engine/buses/audio_patch_bay.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
#include "framework/engine/effects/variator_tone.h"
#include "framework/engine/modulation/env_ahdsr.h"
#include "framework/engine/modulation/lfo_simp.h"
#include "framework/engine/settings/syn_glo_ins.h"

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

// A modulator with its parameters, bound to cells and playing a note at 44.1 kHz.
template <typename M>
struct PlayingModulator {
    PlayingModulator() {
        mod.defineParameters(&set, 1);
        mod.setSampleRate(44100.0f);
        mod.bindOutputs(cells);
    }
    void start() { mod.noteOn(0, Note_c(60, 100), false, false); }

    ParaSet_c* set = nullptr;
    M mod;
    ModulatorCells cells;
};

// One curved segment from 0 to 1 of the given ticks (5512 ticks, one second,
// is the most pieces: 32; 275 ticks gives 4).
void BM_PlanCurvedSegment(benchmark::State& state) {
    const int32_t ticks = static_cast<int32_t>(state.range(0));
    PlayingModulator<EnvAHDSR_c> env;
    for (auto _ : state) {
        env.cells.value = 0.0f;
        env.mod.planCurvedSegment(1.0f, ticks, 0.71f);
        benchmark::DoNotOptimize(env.cells.increment);
    }
}

// One segment change of the LFO with the given waveform, as its owner asks
// for it when a segment's ticks run out.
void BM_LfoSegmentStep(benchmark::State& state) {
    PlayingModulator<LFOSimp_c> lfo;
    lfo.mod.setValue(0, LFOSimp_c::kWaveform, static_cast<int>(state.range(0)));
    lfo.mod.setValue(0, LFOSimp_c::kSymmetry, 30);
    lfo.start();
    for (auto _ : state) {
        lfo.mod.nextSegment();
        benchmark::DoNotOptimize(lfo.cells.increment);
    }
}

// routePart: the bay holds 80 conditional entries (5 blocks of 435 members by
// 16 output selections), and the asking part is the last member of the last
// block whose entry holds.
constexpr int kSounds = 435;
constexpr int kBlocks = 5;
constexpr int kOutputs = 16;

class RoutingBay {
public:
    RoutingBay() : selector(128, 8, 8), bay(700, 700, &blocks) {
        ParaSet_c* set = nullptr;
        selector.defineParameters(&set, kSounds);
        const int routedSlot = kSounds - 1;
        selector.setValue(routedSlot, SynGloIns_c::kOutputSelection, kOutputs - 1);
        BlockSetup setup;
        setup.partPrograms = kSounds;
        for (int b = 0; b < kBlocks; ++b) {
            members[b] = std::make_unique<Part_c[]>(kSounds);
            const int block = blocks.registerArray(&members[b][0], sizeof(Part_c), 0, kSounds,
                                                   kBlockPartPrograms, setup);
            for (int v = 0; v < kOutputs; ++v) {
                bay.connect("InsVolPan", static_cast<int16_t>(block), 0, kSounds - 1, &buses[v],
                            nullptr, &selector, SynGloIns_c::kOutputSelection,
                            static_cast<int16_t>(v));
            }
        }
    }

    Part_c* routedPart() { return &members[kBlocks - 1][kSounds - 1]; }

    RegisteredBlocks blocks;
    SynGloIns_c selector;
    std::array<std::unique_ptr<Part_c[]>, kBlocks> members;
    std::array<InBuffer2_c, kOutputs> buses;
    AudioPatchBay_c bay;
};

void BM_RoutePart(benchmark::State& state) {
    RoutingBay routing;
    Part_c* part = routing.routedPart();
    const int slot = kSounds - 1;
    for (auto _ : state) {
        routing.bay.routePart(part, slot);
        benchmark::DoNotOptimize(part->selectOutputBus(true));
    }
    state.counters["entries"] = routing.bay.count(AudioPatchBay_c::kConditionalList);
}
}  // namespace

BENCHMARK(BM_PanToStereo)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_PlanCurvedSegment)->Arg(5512)->Arg(275);
BENCHMARK(BM_LfoSegmentStep)
    ->Arg(LFOSimp_c::kSine)
    ->Arg(LFOSimp_c::kTriangle)
    ->Arg(LFOSimp_c::kSquare)
    ->Arg(LFOSimp_c::kNoise);
BENCHMARK(BM_RoutePart);
