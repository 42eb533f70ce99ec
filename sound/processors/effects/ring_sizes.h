// Sizes of the effects' sample rings, and the fitting of a delay time into a
// ring. Every size comes from a float product (rate × seconds), so each is
// limited before it becomes an integer: a rate that is not a number, negative
// or absurdly high gives an empty or a bounded ring, never an overflow. The
// halving of a time is bounded the same way: without a ring or a rate the
// time is 0 and no loop runs.
#pragma once

namespace ring_sizes {

// The largest ring of any effect: 2^24 samples (64 MB), several minutes at
// any real sample rate.
inline constexpr int kMaxFrames = 1 << 24;

// The integer part of rate × seconds (in double precision), limited to
// 0 .. kMaxFrames first.
int framesOf(double rate, double seconds);
// The smallest power of two not below n, starting the search at 1.
int powerOfTwoAtLeast(int n);
// seconds halved while rate × seconds is at least limit; 0 when rate or
// limit is not positive (or seconds is not a positive number).
double halvedToFit(double seconds, double rate, double limit);

}  // namespace ring_sizes
