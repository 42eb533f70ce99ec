// The oracle every fuzz target states its promises with: a broken one stops
// the run on the spot, so the fuzzer keeps the input that broke it.
#pragma once

namespace fuzzing {

inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzzing
