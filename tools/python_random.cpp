// The generator of MT19937 with its array seeding, which Python uses for every
// integer seed (one 32-bit key word for seeds below 2^32).
#include "tools/python_random.h"

namespace tools {

PythonRandom::PythonRandom(uint32_t seed) {
    // The state is first filled from this fixed start value, and the key is mixed in afterwards.
    state_[0] = 19650218u;
    for (int i = 1; i < kWords; ++i) {
        const uint32_t prev = state_[i - 1];
        state_[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    // init_by_array with the key {seed}.
    int i = 1;
    // Runs 624 steps with the single key word, adding seed each time. When i passes the end it
    // wraps to 1 and the last word is copied into state_[0].
    for (int k = kWords; k > 0; --k) {
        const uint32_t prev = state_[i - 1];
        state_[i] = (state_[i] ^ ((prev ^ (prev >> 30)) * 1664525u)) + seed;
        if (++i >= kWords) {
            state_[0] = state_[kWords - 1];
            i = 1;
        }
    }
    // 623 more steps continue from where i stopped. Afterwards state_[0] is set to its top bit
    // alone, as init_by_array does.
    for (int k = kWords - 1; k > 0; --k) {
        const uint32_t prev = state_[i - 1];
        state_[i] = (state_[i] ^ ((prev ^ (prev >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        if (++i >= kWords) {
            state_[0] = state_[kWords - 1];
            i = 1;
        }
    }
    state_[0] = 0x80000000u;
}

void PythonRandom::twist() {
    constexpr int kShift = 397;
    for (int i = 0; i < kWords; ++i) {
        const uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kWords] & 0x7fffffffu);
        state_[i] = state_[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
    }
    index_ = 0;
}

uint32_t PythonRandom::next() {
    // index_ starts at kWords, so the first draw twists before any word is read.
    if (index_ >= kWords) twist();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

double PythonRandom::random() {
    // a keeps 27 bits and b keeps 26. So a * 2^26 + b is a 53-bit integer, and dividing by 2^53
    // maps it into [0, 1). Each call uses two words, as Python does.
    const uint32_t a = next() >> 5;
    const uint32_t b = next() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

}  // namespace tools
