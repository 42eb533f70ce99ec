// Shared pieces of the processor benchmarks: buses refilled with the same
// signal before every block (so in-place processors always see fresh input),
// the engine's set-up order for a part, and the per-frame counter. Every
// figure is time per frame for one unit at 44.1 kHz with 256-frame blocks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"

namespace processor_bench {

constexpr int kFrames = 256;
constexpr float kRate = 44100.0f;

// The "per_frame" counter: time per frame (shown with an SI prefix: 2n = 2 ns).
inline void reportPerFrame(benchmark::State& state, int frames = kFrames) {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Deterministic noise in -amplitude..amplitude.
inline std::vector<float> noise(float amplitude, uint32_t seed = 1) {
    std::vector<float> out(kFrames);
    for (auto& x : out) {
        seed = seed * 1664525u + 1013904223u;
        x = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// A bus that is started and written with its signal before each block.
class SourceBus {
public:
    SourceBus(const char* name, bool stereo)
        : stereo_(stereo), left_(noise(0.5f, 1)), right_(noise(0.5f, 2)) {
        bus.setup(name, kFrames, 2, NearSilenceBlock::shared().data(), false, false);
    }
    void refill() {
        bus.startBlock(kFrames);
        float* l = nullptr;
        float* r = nullptr;
        if (stereo_) {
            bus.getStereoWritePointers(&l, &r, kFrames);
            std::memcpy(r, right_.data(), sizeof(float) * kFrames);
        } else {
            bus.getMonoWritePointer(&l, false, kFrames);
        }
        std::memcpy(l, left_.data(), sizeof(float) * kFrames);
        if (stereo_) {
            bus.mixCentresIn();
        } else {
            bus.mixCentreIn();
        }
    }

    InBuffer2_c bus;

private:
    bool stereo_;
    std::vector<float> left_;
    std::vector<float> right_;
};

// An output bus, started before each block.
class OutputBus {
public:
    explicit OutputBus(const char* name, int channels = 2) {
        bus.setup(name, kFrames, channels, NearSilenceBlock::shared().data(), false, false);
    }
    void start() { bus.startBlock(kFrames); }
    InBuffer2_c bus;
};

// The engine's order: parameters, then the rate (which refreshes the part).
inline void prepare(Part_c& part, ParaSet_c*& shared) {
    part.defineParameters(&shared, 1);
    part.setSampleRate(kRate);
}

}  // namespace processor_bench
