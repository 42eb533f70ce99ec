// Saturating conversions from seconds to frames and ticks.
#include "framework/base/data/frame_count.h"

#include <climits>
#include <cmath>

int saturatingCount(double value) {
    // NaN fails both range comparisons and would reach the cast, where converting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    // For example, 100,000 s at 48,000 Hz is 4.8e9 frames, which becomes INT_MAX.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int secondsToFrames(double seconds, double sampleRate) {
    return saturatingCount(seconds * sampleRate);
}

int secondsToTicks(double seconds, double sampleRate, int framesPerTick) {
    // A zero or negative divisor would give infinity or flip the sign, so it returns 0 instead.
    if (framesPerTick <= 0) return 0;
    return saturatingCount(seconds * sampleRate / framesPerTick);
}
