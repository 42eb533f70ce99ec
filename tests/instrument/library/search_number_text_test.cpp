// The number texts of the search fields: what the user may type, and what is
// written back.
#include "instrument/library/search_number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace search_fields;

// Bounds the integer reading clamps to: a number too large for int32_t reads as kMax or kMin
// instead of wrapping.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Blank or all-space text reads as -1, the unset value. After trimming, reading stops at the first
// non-digit, so "12abc" gives 12, "1,5" and "1.9" give 1, and a text with no leading digits gives
// 0. A sign must touch the digits: "- 5" reads 0.
TEST(SearchNumberTextTest, IntegerTextsReadTrimmedWithEmptyUnsetAndLettersZero) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"", -1},
        {"    ", -1},
        {"44100", 44100},
        {"  24  ", 24},
        {"abc", 0},
        {"x12", 0},
        {"12abc", 12},
        {"-5", -5},
        {"+7", 7},
        {"- 5", 0},
        {"1,5", 1},
        {"1.9", 1},
        {"3000000000", kMax},
        {"-3000000000", kMin},
        {std::string(10000, '9'), kMax},
        {"-" + std::string(10000, '9'), kMin},
        {std::string(1000, 'a'), 0},
    };
    for (const Case& c : cases) {
        // Only the first 40 characters label a failure, so the 10000-character cases stay
        // readable.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(readIntegerSearchText(c.text), c.value);
    }
}

// "1,5" reads 1.0 because the comma stops the number, but an exponent is taken: "1e2" gives 100.
// Overflow saturates at plus or minus FLT_MAX, and a value too small for a float reads as 0.0.
TEST(SearchNumberTextTest, DecimalTextsReadWithAPointAndACommaEndsTheNumber) {
    struct Case {
        std::string text;
        float value;
    };
    const Case cases[] = {
        {"", -1.0f},
        {"   ", -1.0f},
        {" 0.25 ", 0.25f},
        {"120.5", 120.5f},
        {".5", 0.5f},
        {"1e2", 100.0f},
        {"1,5", 1.0f},
        {"abc", 0.0f},
        {"-5", -5.0f},
        {"12.5bpm", 12.5f},
        {std::string(10000, '9'), FLT_MAX},
        {"-" + std::string(10000, '9'), -FLT_MAX},
        {"0." + std::string(10000, '0') + "1", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(readDecimalSearchText(c.text), c.value);
    }
}

// Unset values, -1 and NaN, write as empty text. Decimals carry six fraction digits and no
// exponent, even for FLT_MAX. wholeSearchText drops the fraction (120.5 gives "120", 0.9 gives
// "0") and clamps FLT_MAX to the int32_t maximum.
TEST(SearchNumberTextTest, NumbersAreWrittenWithAPointAndUnsetValuesEmpty) {
    EXPECT_EQ(integerSearchText(44100), "44100");
    EXPECT_EQ(integerSearchText(0), "0");
    EXPECT_EQ(integerSearchText(-1), "");
    EXPECT_EQ(integerSearchText(kMax), "2147483647");
    EXPECT_EQ(decimalSearchText(0.25f), "0.250000");
    EXPECT_EQ(decimalSearchText(0.0f), "0.000000");
    EXPECT_EQ(decimalSearchText(-1.0f), "");
    EXPECT_EQ(decimalSearchText(std::numeric_limits<float>::quiet_NaN()), "");
    EXPECT_EQ(decimalSearchText(FLT_MAX), "340282346638528859811704183484516925440.000000");
    EXPECT_EQ(wholeSearchText(120.5f), "120");
    EXPECT_EQ(wholeSearchText(0.9f), "0");
    EXPECT_EQ(wholeSearchText(-1.0f), "");
    EXPECT_EQ(wholeSearchText(FLT_MAX), "2147483647");
}

}  // namespace
