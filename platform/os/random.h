// Random numbers 0..32767 from a generator of our own, so that results do not depend on
// the C library and no caller disturbs another's sequence through hidden global state.
// The process-wide generator is seeded once from the time and is lock-free; the audio
// thread draws from a RandomState of its own.
#pragma once

#include <cstdint>

namespace vintrel::os {

inline constexpr int kRandomMax = 32767;

// One owner's generator: a 32-bit linear congruential step whose upper bits give the
// 15-bit result. Plain value, no locking: one thread draws from it.
class RandomState {
public:
    explicit RandomState(uint32_t seed = 1u) : state_(seed) {}
    void seed(uint32_t value) { state_ = value; }
    // 0..kRandomMax
    int next() {
        state_ = step(state_);
        return output(state_);
    }
    static uint32_t step(uint32_t state) { return state * 1103515245u + 12345u; }
    static int output(uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }

private:
    uint32_t state_;
};

// Draws from the process-wide generator: 0..kRandomMax; safe from any thread.
int random15();

// Reseeds the process-wide generator (tests; it is seeded from the time at load).
void seedRandom(uint32_t seed);

// A seed taken from the clocks, for owners that want their own sequence.
uint32_t randomSeedFromTime();

}  // namespace vintrel::os
