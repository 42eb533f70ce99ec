// Tests of the guarded division.
#include "framework/base/data/safe_divide.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(SafeDivideTest, FloatZeroOrNanDivisorGivesOneBillion) {
    EXPECT_FLOAT_EQ(safeDivide(1.0f, 0.0f), 1e9f);
    EXPECT_FLOAT_EQ(safeDivide(1.0f, NAN), 1e9f);
    EXPECT_FLOAT_EQ(safeDivide(3.0f, 2.0f), 1.5f);
}

TEST(SafeDivideTest, DoubleZeroOrNanDivisorGivesNineNines) {
    EXPECT_DOUBLE_EQ(safeDivide(1.0, 0.0), 999999999.9);
    EXPECT_DOUBLE_EQ(safeDivide(1.0, std::nan("")), 999999999.9);
    EXPECT_DOUBLE_EQ(safeDivide(1.0, 4.0), 0.25);
}

TEST(SafeDivideTest, IntegerDivisionTruncates) {
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {{7, 0, 999999999}, {7, 2, 3}, {-7, 2, -3}, {0, 0, 999999999}};
    for (const Case& c : cases) EXPECT_EQ(safeDivide(c.a, c.b), c.expected) << c.a << "/" << c.b;
}

TEST(SafeDivideTest, SmallestIntegerByMinusOneSaturatesInsteadOfTrapping) {
    // The true quotient, 2^31, is one more than INT_MAX.
    EXPECT_EQ(safeDivide(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(safeDivide(INT_MIN, 1), INT_MIN);
}
