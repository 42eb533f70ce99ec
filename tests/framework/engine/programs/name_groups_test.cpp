// Naming-group rows and the texts they compose.
#include "framework/engine/programs/name_groups.h"

#include <gtest/gtest.h>

namespace {

// After clear(435) two groups are added, and the third add returns false and is not stored, so
// count stays 2.
TEST(NameGroupsTest, ThirdGroupIsIgnored) {
    NameGroups groups;
    groups.clear(435);
    EXPECT_TRUE(groups.add(4779, 0, 48, 1, 2));
    EXPECT_TRUE(groups.add(5000, 51, 435, 0, 2));
    EXPECT_FALSE(groups.add(1, 0, 1, 0, 3));
    ASSERT_EQ(groups.count(), 2);
    EXPECT_EQ(groups.at(1).displayIndex, 5000);
}

// Cleared rows read as unused: display index -1, end part equal to the number passed to clear, and
// format 3.
TEST(NameGroupsTest, ClearedRowsAreUnusedOverAllParts) {
    NameGroups groups;
    groups.clear(435);
    EXPECT_EQ(groups.count(), 0);
    EXPECT_EQ(groups.at(0).displayIndex, -1);
    EXPECT_EQ(groups.at(1).endPart, 435);
    EXPECT_EQ(groups.at(1).format, 3);
}

// The range is half-open: the first part is held and the end part is not. With 0..48, 47 is inside
// while 48 and -1 fall outside.
TEST(NameGroupsTest, RangeHoldsFirstButNotEnd) {
    const NameGroup row{4779, 0, 48, 1, 2};
    EXPECT_TRUE(row.holds(0));
    EXPECT_TRUE(row.holds(47));
    EXPECT_FALSE(row.holds(48));
    EXPECT_FALSE(row.holds(-1));
}

struct ComposeCase {
    int format;
    const char* unit;
    const char* text;
};

class NameGroupsComposeTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(NameGroupsComposeTest, FormatDecidesTheText) {
    const ComposeCase& c = GetParam();
    EXPECT_EQ(NameGroups::compose(c.format, "Cutoff", "440", c.unit), c.text);
}

// Format 3 puts the name before the value and unit. Format 2 adds a space and the unit even when
// the unit is empty, and formats 1 and 0 give the value alone.
INSTANTIATE_TEST_SUITE_P(Formats, NameGroupsComposeTest,
                         testing::Values(ComposeCase{2, "Hz", "440 Hz"}, ComposeCase{2, "", "440 "},
                                         ComposeCase{3, "Hz", "Cutoff 440 Hz"},
                                         ComposeCase{1, "Hz", "440"}, ComposeCase{0, "Hz", "440"}));

}  // namespace
