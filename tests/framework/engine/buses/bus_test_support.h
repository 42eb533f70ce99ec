// Helpers shared by the bus tests: the fill pattern, signal makers and a
// channel check that compares a whole range against expected values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"

namespace bus_test {

inline const float* fill() {
    return NearSilenceBlock::shared().data();
}

// The value a cleared buffer holds at frame i.
inline float fillAt(int i) {
    return fill()[i % kSilenceBlockFrames];
}

inline std::vector<float> ramp(int frames, float start, float step) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        out[static_cast<size_t>(i)] = start + step * static_cast<float>(i);
    return out;
}

inline std::vector<float> constant(int frames, float value) {
    return std::vector<float>(static_cast<size_t>(frames), value);
}

// Expects buffer[first + i] == expected(first + i) for i in 0 .. count - 1.
inline void expectRange(const float* buffer, int first, int count,
                        const std::function<float(int)>& expected, const char* what) {
    ASSERT_NE(buffer, nullptr) << what;
    for (int i = first; i < first + count; ++i) {
        ASSERT_FLOAT_EQ(buffer[i], expected(i)) << what << " at frame " << i;
    }
}

inline void expectFill(const float* buffer, int first, int count, const char* what) {
    expectRange(buffer, first, count, fillAt, what);
}

}  // namespace bus_test
