// DrumSynthCache: per sound, the last value of the drum synthesiser's
// parameter that its coefficient derives from, and that coefficient. All 64
// voices' drum synthesisers share it, so a coefficient is recomputed only
// when a sound's value changed. The last values start at -9999.9, which no
// parameter holds, so every sound's first use recomputes.
#pragma once

#include <array>

struct DrumSynthCache {
    static constexpr int kSounds = 435;
    static constexpr float kUnseenValue = -9999.9f;
    static constexpr float kInitialCoefficient = 0.1f;

    std::array<float, kSounds> lastValue;
    std::array<float, kSounds> coefficient;

    DrumSynthCache() { reset(); }
    // Every value unseen, every coefficient at its start.
    void reset() {
        lastValue.fill(kUnseenValue);
        coefficient.fill(kInitialCoefficient);
    }
};
