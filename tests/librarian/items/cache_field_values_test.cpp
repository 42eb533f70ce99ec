// Tests of single cache-line fields: numbers read as strtol and strtod read
// them, bounded on every build, and floats written with a decimal point and
// read with a point or a comma whatever the process locale.
#include "librarian/items/cache_field_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "librarian/decimal_comma_locale.h"
#include "librarian/items/librarian_pad_item.h"

namespace {

using namespace Tool::Search;

// Leading whitespace and a sign are accepted. A space after the sign, or no digits at all, gives
// 0. Values beyond int32 clamp to its limits, so "4294967295" gives 2147483647 and "-4294967297"
// gives the most negative int.
TEST(CacheFieldValuesTest, IntFieldsReadTheLeadingNumberAndSaturate) {
    struct Case {
        const char* field;
        int32_t expected;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"-1", -1},
        {"  +7", 7},
        {"\t-0012", -12},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"4294967295", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-4294967297", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999999999999", 2147483647},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(readInt32Field(c.field), c.expected) << c.field;
}

// Floats are written in fixed form with six decimals after the prefix. So 0.0000004 rounds to
// zero, the largest float writes all 39 integer digits, and infinity writes "inf".
TEST(CacheFieldValuesTest, FloatsWriteSixDecimals) {
    struct Case {
        float value;
        const char* expected;
    } cases[] = {
        {0.0000004f, "x0.000000"},
        {12.25f, "x12.250000"},
        {-1.0f, "x-1.000000"},
        {1e30f, "x1000000015047466219876688855040.000000"},
        {std::numeric_limits<float>::max(), "x340282346638528859811704183484516925440.000000"},
        {std::numeric_limits<float>::infinity(), "xinf"},
    };
    for (const Case& c : cases) EXPECT_EQ(concatFloat("x", c.value), c.expected) << c.expected;
}

// A comma is taken as the decimal mark, trailing text is ignored, and a doubled sign gives 0.
// Magnitudes beyond float narrow to a signed infinity, an underflow gives 0, and "3.4028235e38"
// reads as the largest float.
TEST(CacheFieldValuesTest, FloatFieldsReadAsStrtodAndNarrowWithoutFault) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* field;
        float expected;
    } cases[] = {
        {"12.250000", 12.25f},
        {"12,250000", 12.25f},
        {" -0.5x", -0.5f},
        {"+3", 3.0f},
        {"abc", 0.0f},
        {"+-3", 0.0f},
        {"--3", 0.0f},
        {"0.000000", 0.0f},
        {"1e30", 1e30f},
        {"1e39", inf},
        {"-1e39", -inf},
        {"1e400", inf},
        {"0.000000000000000000000000001e-400", 0.0f},
        {"1000000000000000000000000000000000000000000000e300", inf},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"inf", inf},
        {"-infinity", -inf},
    };
    for (const Case& c : cases) EXPECT_EQ(readFloat32Field(c.field), c.expected) << c.field;
    EXPECT_TRUE(std::isnan(readFloat32Field("nan")));
    EXPECT_TRUE(std::isnan(readFloat32Field("-nan")));
}

// The largest float comes back exactly because all its digits are written. 0.0000004 comes back as
// 0, since six decimals round it away.
TEST(CacheFieldValuesTest, TheLargestFloatWritesWholeAndReadsBack) {
    LibrarianPadItem_c pad;
    pad.path = "p";
    pad.name = "n";
    pad.soundLength = std::numeric_limits<float>::max();
    LibrarianPadItem_c read;
    ASSERT_TRUE(read.fromCacheLine(pad.toCacheLine()));
    EXPECT_EQ(read.soundLength, pad.soundLength);
    pad.soundLength = 0.0000004f;
    ASSERT_TRUE(read.fromCacheLine(pad.toCacheLine()));
    EXPECT_EQ(read.soundLength, 0.0f);
}

// Under a decimal-comma LC_NUMERIC, printf-style formatting writes "12,250000". The expectations
// require a point in written text, and "12.250000" must still read as 12.25. The other pad fields
// are left at their defaults.
TEST(CacheFieldValuesTest, FloatTextsIgnoreTheProcessLocale) {
    float written = 0.0f;
    TextString text, line;
    {
        const vintrel::testing::DecimalCommaLocale locale;
        if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma could be made";
        text = concatFloat("", 12.25f);
        written = readFloat32Field("12.250000");
        LibrarianPadItem_c pad;
        pad.path = "p";
        pad.name = "n";
        pad.soundLength = 12.25f;
        line = pad.toCacheLine();
    }
    EXPECT_EQ(text, "12.250000");
    EXPECT_EQ(written, 12.25f);
    EXPECT_EQ(line, "p|n|12.250000|-1|-1|-1|-1|-1|-1| | | | | |");
}

// Not-a-number, infinity and floors outside int32 all give the most negative int. 2147483520 is
// the largest float below 2^31 and is kept. Values floor toward minus infinity, so -0.5 gives -1
// and 12.99 gives 12.
TEST(CacheFieldValuesTest, KeepsTheMostNegativeIntForNotANumberAndOutOfRangeFloors) {
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(floorToInt32OrLowest(std::nanf("")), lowest);
    EXPECT_EQ(floorToInt32OrLowest(std::numeric_limits<float>::infinity()), lowest);
    EXPECT_EQ(floorToInt32OrLowest(2147483648.0f), lowest);
    EXPECT_EQ(floorToInt32OrLowest(-2147483904.0f), lowest);
    EXPECT_EQ(floorToInt32OrLowest(-2147483648.0f), lowest);
    EXPECT_EQ(floorToInt32OrLowest(2147483520.0f), 2147483520);
    EXPECT_EQ(floorToInt32OrLowest(-0.5f), -1);
    EXPECT_EQ(floorToInt32OrLowest(12.99f), 12);
}

}  // namespace
