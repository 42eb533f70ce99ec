// The positions a zone run passes through at a fixed step, written ahead of
// the interpolation so that its loop needs neither the end test nor the
// serial chain of additions.
//
// The voice moves its position by repeated addition of the step in double,
// and every position must stay exactly what that addition gives. Within one
// binade [2^m, 2^(m+1)) every double is a multiple of u = 2^(m-52), so
// adding the step to a position there rounds the sum to the position plus
// the step rounded to a multiple of u: the same increment d every frame,
// unless the step lies exactly half-way between two multiples of u (then the
// rounding goes to the even multiple, and d stays the same from a position
// whose first two increments agree). While the positions stay in the binade
// they are therefore p + j * d exactly, and each of those products and sums
// is exact. Elsewhere (a start at 0, the frames that cross into the next
// binade, a first increment that differs from the second) the positions are
// added one at a time.
#pragma once

namespace zone_render {

// The longest stretch traced at once: the callers keep the positions on
// their stack.
inline constexpr int kTraceFrames = 64;

// Writes at[0] = position and at[j + 1] = at[j] + step for up to `count`
// (1..kTraceFrames) frames, stopping after the frame whose next position
// reaches `end`; answers the frames traced n (at[n] is the position after
// the last one). `position` is below `end`, `step` above 0.
int tracePositions(double position, double step, double end, int count, double* at) noexcept;

}  // namespace zone_render
