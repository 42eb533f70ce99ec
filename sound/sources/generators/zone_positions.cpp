// Positions of a zone run at a fixed step: an arithmetic series within one
// binade, one addition at a time where that cannot be shown exact.
#include "sound/sources/generators/zone_positions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zone_render {

namespace {

// 2^m for a position in [2^m, 2^(m+1)) (a normal double above 0).
double binadeFloor(double position) {
    uint64_t bits;
    std::memcpy(&bits, &position, sizeof bits);
    bits &= 0x7ff0000000000000ull;
    double low;
    std::memcpy(&low, &bits, sizeof low);
    return low;
}

// The frames from `p` whose positions are p + j * d, each exact, up to
// `limit`; 0 where that cannot be shown. Stops after the frame whose next
// position reaches `end`.
int arithmeticRun(double p, double step, double end, int limit, double* at) {
    if (!(p >= std::numeric_limits<double>::min())) return 0;  // 0, subnormal
    const double p1 = p + step;
    const double p2 = p1 + step;
    const double d = p1 - p;  // exact while p1 stays in p's binade
    const double low = binadeFloor(p);
    // The last position kept: two multiples of u below the next binade, so
    // that every sum taken on the way rounds among multiples of u.
    const double last = 2.0 * low - 2.0 * (low * 0x1p-52);
    // The first two increments agree and stay in the binade: d repeats.
    if (!(p2 <= last) || !(d > 0.0) || p2 - p1 != d) return 0;
    int n = limit;
    if (p + n * d > last) {
        const double room = std::floor((last - p) / d);
        n = room < limit ? static_cast<int>(room) : limit;
        // A quotient rounded up by one: p + 2d is known to fit.
        while (n > 2 && p + n * d > last) --n;
    }
    if (p + n * d >= end) {
        const double guess = std::ceil((end - p) / d);
        int e = guess < n ? static_cast<int>(guess) : n;
        e = e > 1 ? e : 1;
        while (e > 1 && p + (e - 1) * d >= end) --e;
        while (p + e * d < end) ++e;
        n = e;
    }
    for (int j = 1; j <= n; ++j) at[j] = p + static_cast<double>(j) * d;
    return n;
}

}  // namespace

int tracePositions(double position, double step, double end, int count, double* at) noexcept {
    at[0] = position;
    int n = 0;
    while (n < count) {
        const int run = arithmeticRun(at[n], step, end, count - n, at + n);
        if (run > 0) {
            n += run;
        } else {
            at[n + 1] = at[n] + step;
            ++n;
        }
        if (at[n] >= end) break;
    }
    return n;
}

}  // namespace zone_render
