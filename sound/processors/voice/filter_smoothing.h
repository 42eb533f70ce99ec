// The cutoff smoothing factor of the voice filters: 0.2 at 44.1 kHz, scaled
// down with the rate so that the smoothing's time constant stays put, and kept
// within 0.02..0.2.
#pragma once

#include "sound/processors/safe_limits.h"

inline float smoothingForRate(float rate) {
    return limitOrLow(0.2f * 44100.0f / rate, 0.02f, 0.2f);
}
