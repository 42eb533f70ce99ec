// What every effect that keeps state from block to block (rings, filter
// memories, a level detector) does against values that are not finite: one
// that enters such state (not a number fed in, an infinity, an overflow) would
// stay there for good and spoil every later block. So at the end of each block
// the effect sums its state, or what the block fed into it, and tests that sum
// once; when it is not finite the state is cleared. One test per block keeps
// the sample loops as they are.
#pragma once

#include <cmath>

namespace feedback_guard {

// Calls clear when stateSum is not finite.
template <class Clear>
inline void clearUnlessFinite(double stateSum, Clear&& clear) {
    if (!std::isfinite(stateSum)) clear();
}

}  // namespace feedback_guard
