// Tests of the fixed-width item runs built from a name table.
#include "framework/base/text/coded_enu_data.h"

#include <gtest/gtest.h>

#include <string>

// Each row is a name, then its column entries, then nullptr, and a row starting with nullptr ends
// the table. Names are joined at width 5 with one trailing zero byte, 2 × 5 + 1 = 11. The column
// blocks follow the same layout, and their array ends in nullptr.
TEST(CodedEnuDataTest, BuildsFixedWidthNameAndColumnBlocks) {
    const char* const table[] = {"Kick ", "BD   ", nullptr, "Snare", "SD   ",
                                 nullptr, nullptr, nullptr, nullptr};
    CodedEnuData_c data;
    data.build(table);
    EXPECT_EQ(data.getWidth(), 5);
    EXPECT_EQ(data.getRowCount(), 2);
    EXPECT_EQ(data.getColumnCount(), 1);
    EXPECT_EQ(std::string(data.getData(), 11), std::string("Kick Snare\0", 11));
    const char* const* columns = data.getColumnBlocks();
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(std::string(columns[0], 11), std::string("BD   SD   \0", 11));
    EXPECT_EQ(columns[1], nullptr);
}

// The width is 3, the length of the first name. "D" is padded with two zero bytes, "Efghij" is cut
// to "Efg", and the data is 3 × 3 + 1 = 10 bytes. Rows with no columns leave no column blocks.
TEST(CodedEnuDataTest, ShorterNamesArePaddedWithZeroBytesLongerOnesCut) {
    const char* const table[] = {"Abc", nullptr, "D", nullptr, "Efghij", nullptr, nullptr, nullptr};
    CodedEnuData_c data;
    data.build(table);
    EXPECT_EQ(data.getRowCount(), 3);
    EXPECT_EQ(data.getColumnBlocks(), nullptr);
    EXPECT_EQ(std::string(data.getData(), 10), std::string("AbcD\0\0Efg\0", 10));
}

// A null table, an empty first name and a table with no rows all leave null data and zero rows.
TEST(CodedEnuDataTest, EmptyTablesBuildNothing) {
    const char* const emptyName[] = {"", nullptr, nullptr, nullptr};
    const char* const noRow[] = {nullptr, nullptr};
    for (const char* const* table : {static_cast<const char* const*>(nullptr), emptyName, noRow}) {
        CodedEnuData_c data;
        data.build(table);
        EXPECT_EQ(data.getData(), nullptr);
        EXPECT_EQ(data.getRowCount(), 0);
    }
}

// Eleven entries follow the name, but the count stops at 10.
TEST(CodedEnuDataTest, CountsAtMostTenColumns) {
    const char* row[13] = {"a", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", nullptr};
    EXPECT_EQ(CodedEnuData_c::countColumns(row), 10);
}
