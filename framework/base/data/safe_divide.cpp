// The three guarded divisions; see safe_divide.h.
#include "framework/base/data/safe_divide.h"

#include <climits>
#include <cmath>

float safeDivide(float a, float b) {
    if (b == 0.0f || std::isnan(b)) return 1e9f;
    return a / b;
}

double safeDivide(double a, double b) {
    if (b == 0.0 || std::isnan(b)) return 999999999.9;
    return a / b;
}

int safeDivide(int a, int b) {
    if (b == 0) return 999999999;
    // INT_MIN / -1 would trap on the processor: the true quotient is one past
    // INT_MAX, so the nearest representable answer is given.
    if (a == INT_MIN && b == -1) return INT_MAX;
    return a / b;
}
