// CodedEnuData_c: building fixed-width item runs from a name table.
#include "framework/base/text/coded_enu_data.h"

#include <cstring>

// Counts the entries after the first name up to the closing null, at most 10: {"Kick","Bd",null}
// gives 1, and a null row gives 0.
int CodedEnuData_c::countColumns(const char* const* row) {
    if (!row) return 0;
    int count = 0;
    while (count < kMaxColumns && row[count + 1] != nullptr) ++count;
    return count;
}

int CodedEnuData_c::countRows(const char* const* table) {
    columnCount_ = countColumns(table);
    if (!table) return 0;
    // Each row holds the name, its alternatives and a closing null, so with one alternative the
    // names sit at 0, 3, 6 and so on. Every row is taken to have the first row's length.
    const int rowLength = columnCount_ + 2;
    int rows = 0;
    while (rows < kMaxRows && table[rows * rowLength] != nullptr) ++rows;
    return rows;
}

const char* const* CodedEnuData_c::getColumnBlocks() const {
    return columns_.empty() ? nullptr : columnPointers_.data();
}

void CodedEnuData_c::clearAll() {
    nameBlock_.clear();
    columns_.clear();
    columnPointers_.clear();
    columnCount_ = 0;
    rowCount_ = 0;
    width_ = 0;
}

std::vector<char> CodedEnuData_c::buildBlock(const char* const* table, int column) const {
    const int rowLength = columnCount_ + 2;
    // The extra zeroed byte ends the run. At width 4, "Snare" becomes "Snar" and "Hat" becomes
    // "Hat" plus one zero.
    std::vector<char> block(static_cast<size_t>(rowCount_) * width_ + 1, '\0');
    for (int row = 0; row < rowCount_; ++row) {
        const char* name = table[row * rowLength + column];
        if (!name) continue;  // a short row leaves this field as zero bytes
        const size_t length = std::strlen(name);
        const size_t used = length < static_cast<size_t>(width_) ? length : width_;
        std::memcpy(block.data() + static_cast<size_t>(row) * width_, name, used);
    }
    return block;
}

void CodedEnuData_c::build(const char* const* table) {
    // Cleared first, so a table rejected below leaves getData and getColumnBlocks returning null.
    clearAll();
    if (!table || !table[0]) return;
    width_ = static_cast<int>(std::strlen(table[0]));
    if (width_ == 0) return;
    rowCount_ = countRows(table);
    if (rowCount_ == 0) return;
    nameBlock_ = buildBlock(table, 0);
    for (int column = 1; column <= columnCount_; ++column)
        columns_.push_back(buildBlock(table, column));
    // The pointers are taken only after columns_ has stopped growing, and the list is then closed
    // by a null.
    for (const std::vector<char>& block : columns_) columnPointers_.push_back(block.data());
    columnPointers_.push_back(nullptr);
}
