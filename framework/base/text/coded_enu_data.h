// CodedEnuData_c: turns a table of names into the fixed-width item runs that a
// list parameter reads. The first column becomes the item texts, each further
// column a run of alternative names accepted when a stored item name is read
// back (so renamed items still load from older programs).
#pragma once

#include <vector>

class CodedEnuData_c {
public:
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxRows = 256;

    CodedEnuData_c() = default;
    // The runs are handed out as pointers into this object, so it is not copied.
    CodedEnuData_c(const CodedEnuData_c&) = delete;
    CodedEnuData_c& operator=(const CodedEnuData_c&) = delete;
    CodedEnuData_c(CodedEnuData_c&&) = default;
    CodedEnuData_c& operator=(CodedEnuData_c&&) = default;

    // table: rows of (name, alternative names..., null); a row whose first
    // entry is null ends the table. The width of every field is the length of
    // the first name; longer names are cut, shorter ones padded with zero bytes.
    // A null table, an empty first name or no rows build nothing.
    void build(const char* const* table);

    // The first names, row after row, each exactly getWidth() characters, then
    // a zero; null before a successful build.
    const char* getData() const { return nameBlock_.empty() ? nullptr : nameBlock_.data(); }
    int getRowCount() const { return rowCount_; }
    int getColumnCount() const { return columnCount_; }
    int getWidth() const { return width_; }
    // The runs of alternative names, ended by a null pointer; null when the
    // table has no further column.
    const char* const* getColumnBlocks() const;

    // Counts the rows of the table (at most 256); stores the column count of
    // its first row first, since the row length depends on it.
    int countRows(const char* const* table);
    // The non-null entries behind the first of a row, at most 10.
    static int countColumns(const char* const* row);

private:
    void clearAll();
    std::vector<char> buildBlock(const char* const* table, int column) const;

    std::vector<char> nameBlock_;
    std::vector<std::vector<char>> columns_;
    std::vector<const char*> columnPointers_;
    int columnCount_ = 0;
    int rowCount_ = 0;
    int width_ = 0;
};
