// Tests of the single-field tests: texts folded to ASCII lower case and
// trimmed on the item's side, numbers by their operator, floats cut to four
// decimals, and the neutral result for what is not set or not known.
#include "librarian/criteria/field_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "librarian/criteria/criteria_i.h"

namespace {

using namespace Tool::Search;

TEST(FieldMatchTest, TextOperatorsCompareFoldedAndTrimmed) {
    struct Case {
        const char* criteria;
        const char* item;
        int32_t op;
        bool expected;
    } cases[] = {
        {"kick", "Kick", Equals, true},
        {"kick", " KICK ", Equals, true},
        {"kick", "Kick 1", Equals, false},
        {"kic", "Kick 1", BeginsWith, true},
        {"kic", "Big Kick", BeginsWith, false},
        {"kick", "Kick 1", Contains, true},
        {"kick", "Big Kick", Contains, true},
        {"kick 12", "Kick", BeginsWith, false},
        {"kick 12", "Kick", Contains, false},
        {" kick", "Kick", Equals, false},  // the criteria text is used as stored
        {"\xC4", "\xE4", Equals, false},   // folding stays ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchText(c.criteria, c.item, c.op, true), c.expected) << c.criteria << c.op;
        EXPECT_EQ(matchText(c.criteria, c.item, c.op, false), c.expected) << c.criteria << c.op;
    }
}

TEST(FieldMatchTest, UnsetOrUnknownGivesTheNeutralResult) {
    for (const bool neutral : {true, false}) {
        EXPECT_EQ(matchText("", "Kick", Equals, neutral), neutral);
        EXPECT_EQ(matchText("kick", "Kick", 7, neutral), neutral);
        EXPECT_EQ(matchNumber(-1, 5, Equal, neutral), neutral);
        EXPECT_EQ(matchNumber(5, 5, 7, neutral), neutral);
        EXPECT_EQ(matchNumber(-1.0f, 5.0f, Equal, neutral), neutral);
        EXPECT_EQ(matchNumber(std::nanf(""), 5.0f, Less, neutral), neutral);
        EXPECT_EQ(matchNumber(5.0f, 5.0f, -3, neutral), neutral);
        EXPECT_EQ(matchFixed(-1, 3, neutral), neutral);
    }
}

TEST(FieldMatchTest, UnsetItemNumberPassesLessAndLessOrEqualOnly) {
    struct Case {
        int32_t op;
        bool expected;
    } cases[] = {
        {Less, true},   {LessOrEqual, true}, {Greater, false}, {GreaterOrEqual, false},
        {Equal, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchNumber(3, -1, c.op, true), c.expected) << c.op;
        EXPECT_EQ(matchNumber(3.0f, -1.0f, c.op, true), c.expected) << c.op;
    }
    // A rating of 0 with ">=" is a set test: it fails unrated items.
    EXPECT_FALSE(matchNumber(0, -1, GreaterOrEqual, true));
    EXPECT_TRUE(matchNumber(0, 0, GreaterOrEqual, false));
}

TEST(FieldMatchTest, FloatsAgreeInTheirFirstFourDecimalsAfterCutting) {
    EXPECT_TRUE(matchNumber(120.0f, 120.00005f, Equal, false));
    EXPECT_FALSE(matchNumber(120.0f, 119.99995f, Equal, true));
    EXPECT_TRUE(matchNumber(120.0f, 119.99995f, Less, false));
    EXPECT_TRUE(matchNumber(120.0f, 119.99995f, LessOrEqual, false));
    EXPECT_FALSE(matchNumber(120.0f, 119.99995f, GreaterOrEqual, true));
    EXPECT_TRUE(matchNumber(1.00011f, 1.00019f, Equal, false));
    // Greater holds unless the criteria reaches the item, so also for an item
    // that is not a number; Less never does then.
    EXPECT_TRUE(matchNumber(1.0f, std::nanf(""), Greater, false));
    EXPECT_FALSE(matchNumber(1.0f, std::nanf(""), Less, true));
}

TEST(FieldMatchTest, CutToFourDecimalsMapsWhatDoesNotFitToTheMostNegativeInt) {
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(cutToFourDecimals(120.0f), 1200000);
    EXPECT_EQ(cutToFourDecimals(0.99999f), 9999);
    EXPECT_EQ(cutToFourDecimals(std::nanf("")), lowest);
    EXPECT_EQ(cutToFourDecimals(1e6f), lowest);
    EXPECT_EQ(cutToFourDecimals(-1e6f), lowest);
    EXPECT_EQ(cutToFourDecimals(std::numeric_limits<float>::infinity()), lowest);
    // Both out of range: they compare equal, as the most negative integer does.
    EXPECT_TRUE(matchNumber(1e30f, 1e6f, Equal, false));
}

}  // namespace
