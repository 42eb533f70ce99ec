// ParameterLinks: the link rows and value links of the parameter interface.
#include "framework/engine/params/parameter_links.h"

#include <algorithm>
#include <new>

bool ParameterLinks::allocateRows(int tableSize) {
    // Earlier rows go first, so a negative size or a failed allocation leaves no rows and
    // tableSize 0.
    release();
    if (tableSize < 0) return false;
    try {
        // There is one row more than the table: with tableSize 10 that is 11 × 16 = 176 places,
        // all -1. isRow admits only indices below tableSize, so addLink and linkAt never reach the
        // last row.
        rows_.assign((static_cast<size_t>(tableSize) + 1) * kRowLength, int16_t{-1});
    } catch (const std::bad_alloc&) {
        return false;
    }
    tableSize_ = tableSize;
    return true;
}

void ParameterLinks::release() {
    rows_.clear();
    rows_.shrink_to_fit();
    tableSize_ = 0;
}

void ParameterLinks::addLink(int index, int linked) {
    if (!isRow(index) || linked < 0 || linked >= tableSize_) return;
    int16_t* row = &rows_[static_cast<size_t>(index) * kRowLength];
    // A row fills from place 0 without gaps, so its first -1 ends its links; forEachLink relies on
    // this.
    int16_t* free = std::find(row, row + kRowLength, int16_t{-1});
    if (free != row + kRowLength) *free = static_cast<int16_t>(linked);
}

void ParameterLinks::clearRows() {
    std::fill(rows_.begin(), rows_.end(), int16_t{-1});
}

int ParameterLinks::linkAt(int index, int place) const {
    if (!isRow(index) || place < 0 || place >= kRowLength) return -1;
    return rows_[static_cast<size_t>(index) * kRowLength + place];
}

void ParameterLinks::linkValues(int a, int b, bool both) {
    appendValueLink(a, b);
    if (both) appendValueLink(b, a);
}

void ParameterLinks::appendValueLink(int source, int target) {
    // Links beyond 256 are dropped without notice.
    if (valueLinkCount_ >= kMaxValueLinks) return;
    valueLinks_[valueLinkCount_++] = ValueLink{source, target};
}
