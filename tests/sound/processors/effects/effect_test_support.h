// Helpers shared by the effect tests: an effect set up the way an insert slot
// or send unit sets it up (parameters, rate, activation, one bus in place),
// blocks run through it, and parameter writes that recalculate as the engine
// would after a change.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/processor_test_support.h"

namespace effect_test {

using processor_test::kRate;
using processor_test::TestBus;

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

inline std::vector<float> impulse(int frames, float height = 1.0f) {
    std::vector<float> x(static_cast<size_t>(frames), 0.0f);
    if (frames > 0) x[0] = height;
    return x;
}

inline std::vector<float> constant(int frames, float value) {
    return std::vector<float>(static_cast<size_t>(frames), value);
}

// An effect of type E processing in place on one stereo bus, as the insert
// slots and send units run it. The program row is slot 0.
template <class E>
class Rig {
public:
    explicit Rig(float rate = kRate, int capacity = 512) : bus("InsBuf", 2, capacity) {
        effect = std::make_unique<E>();
        effect->defineParameters(&paraSet, 2);
        effect->setSampleRate(rate);
        effect->activate();
        // The engine's first change of all parameters of the program.
        effect->parameterChanged(0, -1);
        effect->refresh();
        effect->setInputBus(&bus.bus);
        effect->setOutputBuses(&bus.bus, nullptr);
    }

    // A parameter write followed by the engine's recalculation of the part.
    void set(int param, int value) {
        effect->setValue(0, param, value);
        effect->recalculate(Part_c::kParameterChanged, 0, param);
    }
    int get(int param) const { return effect->getValue(0, param); }

    Stereo runStereo(const std::vector<float>& left, const std::vector<float>& right) {
        const int frames = static_cast<int>(left.size());
        bus.start(frames);
        bus.putStereo(left, right);
        effect->processAudio(frames);
        return {bus.channel(0, frames), bus.channel(1, frames)};
    }
    Stereo runMono(const std::vector<float>& x) {
        const int frames = static_cast<int>(x.size());
        bus.start(frames);
        bus.putMono(x);
        effect->processAudio(frames);
        return {bus.channel(0, frames), bus.channel(1, frames)};
    }
    // Consecutive blocks of `block` frames over a longer stereo signal.
    Stereo runStereoInBlocks(const std::vector<float>& left, const std::vector<float>& right,
                             int block) {
        Stereo out;
        for (size_t start = 0; start < left.size(); start += static_cast<size_t>(block)) {
            const size_t end = std::min(left.size(), start + static_cast<size_t>(block));
            const Stereo part = runStereo({left.begin() + start, left.begin() + end},
                                          {right.begin() + start, right.begin() + end});
            out.left.insert(out.left.end(), part.left.begin(), part.left.end());
            out.right.insert(out.right.end(), part.right.begin(), part.right.end());
        }
        return out;
    }

    std::unique_ptr<E> effect;
    ParaSet_c* paraSet = nullptr;
    TestBus bus;
};

// A ring-owning effect whose rings come from a source that runs dry after
// `left` more rings.
template <class E>
class Starved : public E {
public:
    int left = 1000;

protected:
    std::unique_ptr<float[]> takeBuffer(int n) override {
        if (left <= 0) return nullptr;
        --left;
        return E::takeBuffer(n);
    }
};

inline bool allFinite(const std::vector<float>& x) {
    for (float v : x) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The largest magnitude in x (not a number counts as infinite).
inline float peakOf(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float v : x) peak = std::isnan(v) ? INFINITY : std::max(peak, std::fabs(v));
    return peak;
}

// `count` samples of `height` on both sides, then silence, through the rig in
// blocks of 256 for `frames` in all: the loudest output sample.
template <class E>
float peakAfterBurst(Rig<E>& rig, int count, float height, int frames) {
    std::vector<float> x(static_cast<size_t>(frames), 0.0f);
    std::fill_n(x.begin(), count, height);
    const Stereo out = rig.runStereoInBlocks(x, x, 256);
    return std::max(peakOf(out.left), peakOf(out.right));
}

// The index of the first sample whose magnitude exceeds threshold, or -1.
inline int firstAbove(const std::vector<float>& x, float threshold, int from = 0) {
    for (int i = from; i < static_cast<int>(x.size()); ++i) {
        if (std::fabs(x[static_cast<size_t>(i)]) > threshold) return i;
    }
    return -1;
}

}  // namespace effect_test
