// How long a resonant filter of the effects rings after its input falls
// silent: a fixed tenth of a second, longer near self-oscillation, an hour
// once the filter no longer damps at all.
#pragma once

// The tail in seconds for a resonance 0..1.
inline float resonanceTailSeconds(float resonance) {
    if (resonance > 0.995f) return 3600.0f;
    if (resonance > 0.955f) {
        const float over = resonance - 0.94f;
        return over * over * 10000.0f + 0.1f;
    }
    return 0.1f;
}
