// How long the effects sound on after their input falls silent: a resonant
// filter rings a tenth of a second, longer near self-oscillation and an hour
// once it no longer damps at all; a feedback loop repeats until its gain has
// taken a signal down by a number of decades.
#pragma once

#include <cmath>

#include "framework/base/data/safe_divide.h"

// The tail in seconds of a filter of resonance 0..1.
inline float resonanceTailSeconds(float resonance) {
    if (resonance > 0.995f) return 3600.0f;
    if (resonance > 0.955f) {
        const float over = resonance - 0.94f;
        return over * over * 10000.0f + 0.1f;
    }
    return 0.1f;
}

// The repeats of a loop of gain `feedback` (0..1) that bring a signal down by
// `decades` powers of ten (4: 80 dB); 1 repeat for no feedback.
inline double repeatsToFade(float feedback, double decades) {
    return safeDivide(-decades, std::log10(static_cast<double>(feedback) + 0.0001));
}
