// safeDivide: the guarded division used wherever a sample rate, tempo or a
// value derived from a parameter divides. A zero divisor gives a huge but
// finite answer instead of a trap or an infinity, so derived values stay usable.
#pragma once

// a / b, or 1e9 when b is 0 or not a number.
float safeDivide(float a, float b);
// a / b, or 999999999.9 when b is 0 or not a number.
double safeDivide(double a, double b);
// a / b truncated, or 999999999 when b is 0. The one quotient that does not
// fit (the smallest integer divided by -1) saturates to the largest integer.
int safeDivide(int a, int b);
