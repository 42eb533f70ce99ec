// SliceInfo_c: the slice view's note to the instrument that it inserted or
// removed a slice of the loop's table, so the slice sounds move with it.
#pragma once

#include <cstdint>

#include "framework/base/data/psu_data.h"

class SliceInfo_c final : public PSUData_i {
public:
    static constexpr int32_t kInserted = 1;
    static constexpr int32_t kRemoved = 2;

    SliceInfo_c(int32_t sliceIndex, int32_t changeKind) : slice(sliceIndex), kind(changeKind) {}

    int32_t slice;
    int32_t kind;
};
