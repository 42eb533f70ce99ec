// Costs of the note path: the modulation matrix of 64 voices with 12
// connections over one 256-frame block (one block step and 32 control steps
// per voice), a note start that must take over a voice while all 64 are
// busy, and an instrument block of 1024 frames with 384 queued events at a
// control tick every 100 samples. Each reports the mean per iteration as its
// time and the slowest iteration as the "worst" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "tests/framework/engine/instruments/small_engine.h"

namespace {

using engine_test::SmallEngine;
using Clock = std::chrono::steady_clock;

constexpr int kVoices = 64;
constexpr int kConnections = 12;
constexpr int kBlock = 256;

// Times one iteration by hand, so the slowest can be kept beside the mean.
class IterationTimer {
public:
    explicit IterationTimer(benchmark::State& state) : state_(state), start_(Clock::now()) {}
    ~IterationTimer() {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        state_.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    static void report(benchmark::State& state, double unit) {
        state.counters["worst"] = worst * unit;
        worst = 0.0;
    }

private:
    static inline double worst = 0.0;
    benchmark::State& state_;
    Clock::time_point start_;
};

// The connection rows: source numbers at 0..11, destination numbers at 12..23.
class MatrixRows : public Part_c {
public:
    MatrixRows() {
        ParaSet_c* set = obtainParaSet(&shared_, 1, 2 * kConnections);
        Parameter_c* row = set->getSlot(0);
        for (int i = 0; i < 2 * kConnections; ++i)
            row[i].defineNumeric("Mod", "", 0, -1, 99, 0, -1, 0);
        set->replicateFirstSlot();
        // Six block-rate sources (0..5) and six that change per step (6..11),
        // into four additive and four multiplied values.
        for (int j = 0; j < kConnections; ++j) {
            set->setValue(0, j, j);
            set->setValue(0, kConnections + j, j % 8);
        }
    }

private:
    ParaSet_c* shared_ = nullptr;
};

class MatrixVoice : public Tone_c {
public:
    MatrixVoice() : Tone_c(false) {
        for (int i = 0; i < 12; ++i) {
            sources_[i] = 0.01f * static_cast<float>(i);
            setModulationSource(i, &sources_[i], i < 6, false);
        }
        for (int d = 0; d < 8; ++d) setModulationDestination(d, &state_[1][d], d < 4, false);
        for (float& depth : depths_) depth = 0.5f;
    }
    void* stateA() { return state_[0]; }
    void* stateB() { return state_[1]; }

private:
    float sources_[12] = {};
    float state_[2][8] = {};
};

void BM_MatrixOf64VoicesPerBlock(benchmark::State& state) {
    SmallEngine engine({1, kVoices, 0});
    engine.open();
    MatrixRows rows;
    std::vector<std::unique_ptr<MatrixVoice>> voices;
    AudioThreadScope audioThread;
    for (int v = 0; v < kVoices; ++v) {
        voices.push_back(std::make_unique<MatrixVoice>());
        MatrixVoice& voice = *voices.back();
        voice.attach(&engine, &rows, v, voice.stateA(), voice.stateB(), 8 * sizeof(float), 0);
        voice.startVoice(0, NoteC_c(60, 100, 0), false, false);
        voice.compileModulation(0, 0, kConnections, 99, kConnections, 0);
    }
    for (auto _ : state) {
        IterationTimer timer(state);
        engine.part(0).smoothControllers(kBlock);
        for (auto& voice : voices) {
            engine.part(0).rewindControllerTicks();
            voice->applyBlockModulation();
            for (int step = 0; step < kBlock / Tone_c::kControlStep; ++step) {
                voice->applyTickModulation();
            }
        }
        benchmark::ClobberMemory();
    }
    IterationTimer::report(state, 1e6);
}
BENCHMARK(BM_MatrixOf64VoicesPerBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NoteStartStealingFrom64BusyVoices(benchmark::State& state) {
    SmallEngine engine({1, kVoices, 0});
    engine.open();
    AudioThreadScope audioThread;
    for (int k = 0; k < kVoices; ++k) {
        engine.noteOn(0, NoteC_c(k, 100, 0), NoteC_c(k, 100, 0));
    }
    int key = 0;
    for (auto _ : state) {
        key = (key + 37) % 128;
        const NoteC_c note(key, 100, key % 16);
        IterationTimer timer(state);
        benchmark::DoNotOptimize(engine.noteOn(0, note, note));
    }
    IterationTimer::report(state, 1e9);
}
BENCHMARK(BM_NoteStartStealingFrom64BusyVoices)->UseManualTime()->Unit(benchmark::kNanosecond);

void BM_InstrumentBlockWith384Events(benchmark::State& state) {
    constexpr int kFrames = 1024;
    SmallEngine engine({1, kVoices, 0});
    engine.open();
    Instrument_c& part = engine.part(0);
    part.setSampleRate(44100.0f);
    part.setTempo(551.0f);
    part.setTickLength(0.0833);  // a tick every 100 samples
    AudioThreadScope audioThread;
    for (auto _ : state) {
        IterationTimer timer(state);
        for (int e = 0; e < MidiEventQueue::kCapacity; ++e) {
            const uint8_t key = static_cast<uint8_t>(36 + (e / 2) % 48);
            const uint8_t bytes[3] = {static_cast<uint8_t>(e % 2 == 0 ? 0x90 : 0x80), key, 100};
            part.queueMidiEvent(e * kFrames / MidiEventQueue::kCapacity, bytes);
        }
        part.process(kFrames);
    }
    IterationTimer::report(state, 1e6);
}
BENCHMARK(BM_InstrumentBlockWith384Events)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
