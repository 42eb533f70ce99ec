// Rings that recirculate near-silence instead of zeros: a cleared delay line
// holds first, -first, first, ... (first = +-1e-7, far below audibility), so
// feedback and filters fed from it never decay into denormal numbers.
#pragma once

#include "framework/engine/buses/near_silence.h"

namespace near_silence_fill {

// out[i] = first for even i, -first for odd i.
inline void alternate(float* out, int count, float first) noexcept {
    for (int i = 0; i < count; ++i) out[i] = (i & 1) == 0 ? first : -first;
}

}  // namespace near_silence_fill
