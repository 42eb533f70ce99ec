// PerformanceSetRecord_i: what the kit librarian's performance-set fills need
// of the performance-set list: its selected row, a copy of the set to show,
// whether it takes drops, and a move of its selection. The editor's real list
// stands behind it; tests put a recording double there.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/files/path.h"

namespace GUI {

class PerformanceSetRecord_i {
public:
    virtual ~PerformanceSetRecord_i() = default;
    // -1 when no row is selected.
    virtual int32_t selectedRow() const = 0;
    // The list shows a copy of the entries and keeps its selection.
    virtual void showSet(std::span<const Tool::Disk::Path_c> entries) = 0;
    virtual void setAcceptsDrops(bool accepts) = 0;
    // The selection moves by `rows`, staying inside the list.
    virtual void moveSelection(int32_t rows) = 0;
};

}  // namespace GUI
