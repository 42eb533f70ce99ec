// Test support for the drum voices: a generator set up as its voice and the
// engine set it up (parameters, engine, equal-tempered tuning, rate, output
// bus, pitch-modulation source), notes started as the voice starts them, and
// blocks rendered with what each added to the bus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/processors/processor_test_support.h"
#include "sound/sources/generators/generator_test_support.h"

namespace drum_test {

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int kCapacity = 4096;  // the longest block a test renders

template <class Generator>
class Rig {
public:
    // What the voice does to the generator before the engine defines its
    // parameters (binding, choosing a variant).
    using Binding = void (*)(Generator& generator, const float* pitchMod);

    explicit Rig(float rate = kRate, Binding bind = nullptr) {
        if (bind != nullptr) bind(generator, &pitchMod);
        setUp(rate);
    }

    // What the voice and the engine do before the first note.
    void setUp(float rate) {
        generator.defineParameters(&set, 2);
        generator.attachSynth(&engine, &tuning);
        generator.setOutputBuses(&out.bus, nullptr);
        bindPitch();
        generator.setSampleRate(rate);
    }
    void bindPitch() { generator.setPitchModSource(&pitchMod); }

    void setValue(int param, int v) { set->setValue(0, param, v); }
    // The voice's note start: the note, then the pitch modulation once.
    void start(int key = 60, int velocity = 100, bool keepState = false) {
        generator.beginNote(0, Note_c(key, velocity), keepState);
        generator.modulate();
    }
    // One block of at most kCapacity frames; what it added to the bus.
    std::vector<float> block(int frames = kBlock) {
        EXPECT_LE(frames, kCapacity);
        frames = std::min(frames, kCapacity);
        out.start(frames);
        finished = generator.render(frames);
        return out.added(0, frames);
    }
    // One block without looking at it: nothing here allocates, so the
    // real-time check sees only the generator.
    void run(int frames) {
        out.start(frames);
        finished = generator.render(frames);
    }
    // Renders `frames` frames in blocks as long as the bus takes.
    void advance(int frames) {
        for (; frames > 0; frames -= kCapacity) block(std::min(frames, kCapacity));
    }
    // Blocks until the note finishes or `limit` frames have passed; the frames
    // rendered up to the block that finished it.
    std::vector<float> untilFinished(int limit, int frames = kBlock) {
        std::vector<float> all;
        finished = false;
        while (!finished && static_cast<int>(all.size()) < limit) {
            const std::vector<float> b = block(frames);
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }
    // Renders frame by frame until the note finishes: the frame count.
    int framesToFinish(int limit) {
        for (int i = 1; i <= limit; ++i) {
            block(1);
            if (finished) return i;
        }
        return -1;
    }

    Generator generator;
    ParaSet_c* set = nullptr;
    FakePartEngine engine;
    EqualTable tuning;
    float pitchMod = 0.0f;
    processor_test::TestBus out{"GenBuf", 1, kCapacity};
    bool finished = false;
};

inline bool allFinite(const std::vector<float>& x) {
    for (float v : x) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

inline float peakOf(const std::vector<float>& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace drum_test
