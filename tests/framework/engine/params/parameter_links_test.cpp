// Link rows and value links of the parameter interface.
#include "framework/engine/params/parameter_links.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects one row's links through forEachLink, in stored order.
std::vector<int> rowOf(const ParameterLinks& links, int index) {
    std::vector<int> row;
    links.forEachLink(index, [&](int linked) { row.push_back(linked); });
    return row;
}

TEST(ParameterLinksTest, FreshRowsAreEmpty) {
    ParameterLinks links;
    // allocateRows reports success, and every row starts empty.
    ASSERT_TRUE(links.allocateRows(10));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(rowOf(links, i).empty());
}

TEST(ParameterLinksTest, LinksFillTheRowInOrder) {
    ParameterLinks links;
    ASSERT_TRUE(links.allocateRows(10));
    links.addLink(3, 7);
    links.addLink(3, 2);
    // Links are appended in order to the source row only.
    EXPECT_EQ(rowOf(links, 3), (std::vector<int>{7, 2}));
    EXPECT_TRUE(rowOf(links, 7).empty()) << "a link goes one way";
}

TEST(ParameterLinksTest, SeventeenthLinkOfARowIsIgnored) {
    ParameterLinks links;
    ASSERT_TRUE(links.allocateRows(40));
    // A row holds 16 links. The 17th link, to 17, is dropped and the last kept entry is 16.
    for (int i = 0; i < 17; ++i) links.addLink(0, i + 1);
    const std::vector<int> row = rowOf(links, 0);
    ASSERT_EQ(row.size(), 16u);
    EXPECT_EQ(row.back(), 16);
}

TEST(ParameterLinksTest, IndicesOutsideTheTableAreIgnored) {
    ParameterLinks links;
    ASSERT_TRUE(links.allocateRows(10));
    // A row index or linked index outside 0..9 is ignored. linkAt answers -1 for a row outside the
    // table and for slot 16, which is past a row's end.
    links.addLink(10, 1);
    links.addLink(-1, 1);
    links.addLink(1, 10);
    links.addLink(1, -3);
    EXPECT_TRUE(rowOf(links, 1).empty());
    EXPECT_EQ(links.linkAt(10, 0), -1);
    EXPECT_EQ(links.linkAt(1, 16), -1);
}

TEST(ParameterLinksTest, ClearEmptiesEveryRow) {
    ParameterLinks links;
    ASSERT_TRUE(links.allocateRows(10));
    links.addLink(4, 5);
    // clearRows empties the rows while the table stays allocated.
    links.clearRows();
    EXPECT_TRUE(rowOf(links, 4).empty());
}

TEST(ParameterLinksTest, WithoutRowsNothingIsLinked) {
    ParameterLinks links;
    // Before allocateRows, addLink stores nothing and linkAt answers -1.
    links.addLink(0, 1);
    EXPECT_FALSE(links.hasRows());
    EXPECT_EQ(links.linkAt(0, 0), -1);
}

TEST(ParameterLinksTest, ValueLinksBothWaysAppendTwoPairs) {
    ParameterLinks links;
    // A two-way link appends 4→9 and 9→4. The one-way call appends 4→9 again, for three pairs in
    // all.
    links.linkValues(4, 9, true);
    links.linkValues(4, 9, false);
    ASSERT_EQ(links.valueLinkCount(), 3) << "duplicates are kept";
    EXPECT_EQ(links.valueLink(0).source, 4);
    EXPECT_EQ(links.valueLink(1).source, 9);
    EXPECT_EQ(links.valueLink(1).target, 4);
}

TEST(ParameterLinksTest, ValueLinksStopAtTheirCapacity) {
    ParameterLinks links;
    for (int i = 0; i < ParameterLinks::kMaxValueLinks + 5; ++i) links.linkValues(i, i + 1, false);
    EXPECT_EQ(links.valueLinkCount(), ParameterLinks::kMaxValueLinks);
    // At capacity, a two-way link adds neither of its pairs.
    links.linkValues(1, 2, true);
    EXPECT_EQ(links.valueLinkCount(), ParameterLinks::kMaxValueLinks);
}

}  // namespace
