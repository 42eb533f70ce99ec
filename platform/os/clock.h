// Millisecond clock and sleep. The clock is monotonic and 32 bits wide, so it wraps
// after about 49.7 days: compare two readings by their unsigned difference, never by order.
#pragma once

#include <cstdint>

namespace vintrel::os {

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t clockMs();

// Milliseconds from `earlier` to `later`, correct across one wrap.
inline uint32_t elapsedMs(uint32_t earlier, uint32_t later) {
    return later - earlier;
}

// Sleeps the calling thread; never call this on the audio thread.
void sleepMs(uint32_t milliseconds);

}  // namespace vintrel::os
