// Ring sizes and time fitting, limited before every integer conversion.
#include "sound/processors/effects/ring_sizes.h"

#include "sound/processors/safe_limits.h"

namespace ring_sizes {

int framesOf(double rate, double seconds) {
    return static_cast<int>(limitOrLow(rate * seconds, 0.0, static_cast<double>(kMaxFrames)));
}

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n && p < kMaxFrames) p *= 2;
    return p;
}

double halvedToFit(double seconds, double rate, double limit) {
    if (!(rate > 0.0) || !(limit > 0.0) || !(seconds > 0.0)) return 0.0;
    // Each halving at least halves the product, so this ends; the count bound
    // only guards an infinite time.
    for (int i = 0; i < 2100 && rate * seconds >= limit; ++i) seconds *= 0.5;
    return rate * seconds >= limit ? 0.0 : seconds;
}

}  // namespace ring_sizes
