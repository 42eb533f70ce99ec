// The process-wide 15-bit generator: one atomic state word advanced by compare-exchange.
#include "platform/os/random.h"

#include <atomic>
#include <ctime>

namespace vintrel::os {
namespace {

// Seeded during static initialization from the clocks, so every process starts its sequence
// somewhere different without any call.
std::atomic<uint32_t> sharedState{randomSeedFromTime()};

}  // namespace

uint32_t randomSeedFromTime() {
    timespec wall{};
    timespec mono{};
    clock_gettime(CLOCK_REALTIME, &wall);
    clock_gettime(CLOCK_MONOTONIC, &mono);
    // Shifting the monotonic nanoseconds by 7 spreads them over other bits than the wall
    // nanoseconds, so the two readings do not simply cancel.
    return static_cast<uint32_t>(wall.tv_sec) ^ static_cast<uint32_t>(wall.tv_nsec) ^
           (static_cast<uint32_t>(mono.tv_nsec) << 7);
}

int random15() {
    uint32_t current = sharedState.load(std::memory_order_relaxed);
    uint32_t next = RandomState::step(current);
    // When another thread advanced the state first, compare_exchange_weak loads that newer state
    // into `current` and the step is taken again from it, so no two callers get the same state.
    while (!sharedState.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
        next = RandomState::step(current);
    }
    return RandomState::output(next);
}

void seedRandom(uint32_t seed) {
    sharedState.store(seed, std::memory_order_relaxed);
}

}  // namespace vintrel::os
