// waitUntil: how a thread test waits for another thread to reach a point,
// so that an overlap it needs is certain rather than likely.
#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// Only a fault gets near it: the conditions waited for are met within milliseconds.
inline constexpr std::chrono::seconds kGenerousCap{20};

// True once `condition` holds; false when it still does not after kGenerousCap.
template <typename Condition>
bool waitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kGenerousCap;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

}  // namespace test_support
