// DrumSynthSoundTables: the per-sound noise state that the drum synthesisers
// of all 64 voices share, one entry per program slot (435 sounds). The
// instrument owns one and hands it to every voice's drum synthesiser: the
// last "Noise Filter Q" seen for a sound, and the noise input gain derived
// from it. Parameter changes write the entries on whichever thread makes
// them while voices read them at note start, so each entry is atomic.
#pragma once

#include <atomic>

struct DrumSynthSoundTables {
    static constexpr int kSounds = 435;
    // No Q has been seen yet: the first recalculation derives the gain.
    static constexpr float kNoQ = -1.0f;
    // The gain of every Q up to 100, which sounds keep until one is seen
    // (loop slices, whose gain the drum synthesiser never updates, keep it).
    static constexpr float kInitialGain = 0.5f;

    DrumSynthSoundTables() {
        for (int s = 0; s < kSounds; ++s) {
            lastQ[s].store(kNoQ, std::memory_order_relaxed);
            noiseGain[s].store(kInitialGain, std::memory_order_relaxed);
        }
    }

    std::atomic<float> lastQ[kSounds];
    std::atomic<float> noiseGain[kSounds];
};
