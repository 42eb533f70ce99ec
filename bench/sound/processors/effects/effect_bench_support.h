// What the effect benchmarks share: an effect set up as an insert slot runs
// it (parameters, rate, activation, one bus in place), one block of input
// written into the bus, and the time-per-frame counter ("per_frame", shown
// with an SI prefix: 2.5n = 2.5 ns per frame).
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"

namespace effect_bench {

constexpr int kCapacity = 256;
constexpr float kRate = 44100.0f;

inline void reportPerFrame(benchmark::State& state, int frames) {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Deterministic noise in -amplitude..amplitude.
inline std::vector<float> noise(int frames, float amplitude, uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (float& x : out) {
        seed = seed * 1664525u + 1013904223u;
        x = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// An effect of type E on one stereo bus in place, at 44.1 kHz.
template <class E>
class Slot {
public:
    explicit Slot(float rate = kRate) {
        bus.setup("InsBuf", kCapacity, 2, NearSilenceBlock::shared().data(), false, false);
        effect = std::make_unique<E>();
        effect->defineParameters(&paraSet, 2);
        effect->setSampleRate(rate);
        effect->activate();
        effect->parameterChanged(0, -1);
        effect->refresh();
        effect->setInputBus(&bus);
        effect->setOutputBuses(&bus, nullptr);
    }
    void set(int param, int value) {
        effect->setValue(0, param, value);
        effect->recalculate(2, 0, -1);
    }
    // Starts a block holding the input, mono (left only) or stereo.
    void write(const float* left, const float* right, int frames, bool stereo) {
        bus.startBlock(frames);
        if (stereo) {
            float* l = nullptr;
            float* r = nullptr;
            bus.getStereoWritePointers(&l, &r, frames);
            std::memcpy(l, left, sizeof(float) * static_cast<size_t>(frames));
            std::memcpy(r, right, sizeof(float) * static_cast<size_t>(frames));
            bus.mixCentresIn();
        } else {
            float* m = nullptr;
            bus.getMonoWritePointer(&m, false, frames);
            std::memcpy(m, left, sizeof(float) * static_cast<size_t>(frames));
            bus.mixCentreIn();
        }
    }
    void run(const float* left, const float* right, int frames, bool stereo) {
        write(left, right, frames, stereo);
        effect->processAudio(frames);
        benchmark::DoNotOptimize(bus.getChannel(0)[frames - 1]);
    }

    InBuffer2_c bus;
    std::unique_ptr<E> effect;
    ParaSet_c* paraSet = nullptr;
};

}  // namespace effect_bench
