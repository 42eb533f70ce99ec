// The synthesised drum voices per frame, one voice each at its default
// parameters: the two kicks, the two snares, the tom, the claps, the cymbal,
// the open and the closed hi-hat, the ride, the plop and the drum synthesiser.
#include <benchmark/benchmark.h>

#include "bench/sound/sources/drum_bench_support.h"
#include "sound/sources/drums/hat_open1.h"
#include "sound/sources/drums/kick1.h"
#include "sound/sources/drums/plop.h"
#include "sound/sources/drums/ride1.h"
#include "sound/sources/drums/snare2.h"
#include "sound/sources/drums/zr_claps.h"
#include "sound/sources/drums/zr_cymbal.h"
#include "sound/sources/drums/zr_kick.h"
#include "sound/sources/drums/zr_snare.h"
#include "sound/sources/drums/zr_toms.h"

namespace {

using namespace drum_bench;

// The default binder hands the generator its pitch modulation source and nothing else.
template <class Generator>
void bindPitch(Generator& g, const float* pitch) {
    g.setPitchModSource(pitch);
}
// The hi-hat class serves two benchmarks; setVariant's first argument chooses the closed form
// (true) or the open form (false) and binds the pitch source at the same time.
void openHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(false, pitch);
}
void closedHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(true, pitch);
}

// Each generator runs alone with its own engine and tuning table. It follows the same order as
// DrumSynthVoice: bind, define parameters, attach to engine and tuning, set the rate, then route
// the output.
template <class Generator>
void runVoice(benchmark::State& state, void (*bind)(Generator&, const float*)) {
    QuietEngine engine;
    Tuning tuning;
    // A single value, held at 0 for the whole run, serves as the pitch modulation.
    float pitch = 0.0f;
    Generator g;
    bind(g, &pitch);
    ParaSet_c* set = nullptr;
    g.defineParameters(&set, 1);
    g.attachSynth(&engine, &tuning.table);
    g.setSampleRate(kRate);
    processor_bench::OutputBus out("GenBuf", 1);
    g.setOutputBuses(&out.bus, nullptr);
    // Counts the blocks since the last note start; a count of 0 means a new note starts before the
    // next block.
    int blocks = 0;
    for (auto _ : state) {
        if (blocks == 0) {
            g.beginNote(0, Note_c(60, 100), false);
            // modulate runs once right after beginNote, before the first block of the note
            // renders.
            g.modulate();
        }
        out.start();
        const bool finished = g.render(kFrames);
        // A note restarts when render reports it finished or after kNoteBlocks blocks. From a
        // start at 0, blocks 0 to 39 render; then 39 + 1 == 40 resets the count to 0, which is 40
        // × 256 = 10240 frames, about 0.23 s at 44.1 kHz.
        blocks = (finished || blocks + 1 == kNoteBlocks) ? 0 : blocks + 1;
        benchmark::DoNotOptimize(out.bus.getChannel(0)[kFrames - 1]);
    }
    processor_bench::reportPerFrame(state);
}

void BM_ZRKick(benchmark::State& state) {
    runVoice<ZRKick_c>(state, bindPitch<ZRKick_c>);
}
void BM_Kick1(benchmark::State& state) {
    runVoice<Kick1_c>(state, bindPitch<Kick1_c>);
}
void BM_ZRSnare(benchmark::State& state) {
    runVoice<ZRSnare_c>(state, bindPitch<ZRSnare_c>);
}
void BM_Snare2(benchmark::State& state) {
    runVoice<Snare2_c>(state, bindPitch<Snare2_c>);
}
void BM_ZRToms(benchmark::State& state) {
    runVoice<ZRToms_c>(state, bindPitch<ZRToms_c>);
}
void BM_ZRClaps(benchmark::State& state) {
    runVoice<ZRClaps_c>(state, bindPitch<ZRClaps_c>);
}
void BM_ZRCymbal(benchmark::State& state) {
    runVoice<ZRCymbal_c>(state, bindPitch<ZRCymbal_c>);
}
void BM_OpenHat(benchmark::State& state) {
    runVoice<HatOpen1_c>(state, openHat);
}
void BM_ClosedHat(benchmark::State& state) {
    runVoice<HatOpen1_c>(state, closedHat);
}
void BM_Ride1(benchmark::State& state) {
    runVoice<Ride1_c>(state, bindPitch<Ride1_c>);
}
void BM_Plop(benchmark::State& state) {
    runVoice<Plop_c>(state, bindPitch<Plop_c>);
}

// One drum synthesiser with its envelopes and noise filter.
void BM_GenDrumSynth(benchmark::State& state) {
    // The shared part prepares the wavetable bank in its constructor, outside the timed loop.
    // kMixNoise keeps its default here, unlike the 64-voice benchmark.
    DrumSynthShared shared;
    processor_bench::OutputBus out("GenBuf", 1);
    DrumSynthVoice voice(shared, &out.bus);
    for (auto _ : state) {
        if (voice.blocks == 0) voice.start(60);
        out.start();
        const bool finished = voice.synth.render(kFrames);
        voice.blocks = (finished || voice.blocks + 1 == kNoteBlocks) ? 0 : voice.blocks + 1;
        benchmark::DoNotOptimize(out.bus.getChannel(0)[kFrames - 1]);
    }
    processor_bench::reportPerFrame(state);
}

}  // namespace

// Each drum is registered once with no arguments.
BENCHMARK(BM_ZRKick);
BENCHMARK(BM_Kick1);
BENCHMARK(BM_ZRSnare);
BENCHMARK(BM_Snare2);
BENCHMARK(BM_ZRToms);
BENCHMARK(BM_ZRClaps);
BENCHMARK(BM_ZRCymbal);
BENCHMARK(BM_OpenHat);
BENCHMARK(BM_ClosedHat);
BENCHMARK(BM_Ride1);
BENCHMARK(BM_Plop);
BENCHMARK(BM_GenDrumSynth);
