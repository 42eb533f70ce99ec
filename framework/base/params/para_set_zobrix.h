// ParaSetZOBRIX_c: a ParaSet_c whose written blocks carry a scrambled size
// word and a complemented order word. Readers of block streams take a negative
// order word as the mark of such a block: they complement the order back and
// pass the size word through unscrambleBlockSize before using it.
#pragma once

#include <cstdint>

#include "framework/base/params/para_set.h"

// A fixed, reversible transformation of a block's size word, and its inverse.
int32_t scrambleBlockSize(int32_t size);
int32_t unscrambleBlockSize(int32_t word);

class ParaSetZOBRIX_c : public ParaSet_c {
public:
    ParaSetZOBRIX_c(int partId, int programs, int parameters);

    // ParaSet_c::writeSlot, then word 1 scrambled and word 2 complemented;
    // answers the true size (0 on failure, as the base).
    int writeSlot(int32_t* dst, int capacity, int slot) const override;
};
