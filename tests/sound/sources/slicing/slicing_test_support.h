// Test support for the loop analysis: zones filled from sample values made in
// code, and a few signals a drum loop is made of.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/sources/samples/wave_sample.h"

namespace slicing_fixtures {

// Fills the zone with the frames of `left` (and `right` for stereo).
inline void fillZone(WaveSample_c& zone, const std::vector<float>& left,
                     const std::vector<float>& right = {}, int32_t rate = 44100) {
    float* l = nullptr;
    float* r = nullptr;
    const int channels = right.empty() ? 1 : 2;
    if (!zone.allocateData(static_cast<int>(left.size()), channels, &l, &r)) return;
    for (size_t i = 0; i < left.size(); ++i) {
        l[i] = left[i];
        if (r != nullptr) r[i] = right[i];
    }
    zone.setRenderedFormat(rate, 24);
}

// A decaying sine of `frequency` Hz starting at `start`, added into `out`.
inline void addHit(std::vector<float>& out, int start, float frequency, float level,
                   float decaySeconds = 0.08f, int rate = 44100) {
    for (size_t i = static_cast<size_t>(start); i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / static_cast<float>(rate);
        out[i] += level * std::exp(-t / decaySeconds) *
                  std::sin(2.0f * static_cast<float>(M_PI) * frequency * t);
    }
}

// A decaying burst of our own pseudo-random noise (bright, like a hi-hat).
inline void addNoiseHit(std::vector<float>& out, int start, float level, float decaySeconds = 0.03f,
                        int rate = 44100) {
    uint32_t state = 12345u + static_cast<uint32_t>(start);
    for (size_t i = static_cast<size_t>(start); i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float t = static_cast<float>(i - start) / static_cast<float>(rate);
        out[i] += level * std::exp(-t / decaySeconds) * noise;
    }
}

}  // namespace slicing_fixtures
