// SliceDisplayData_c: which loop the editor's slice display draws. The
// instrument holds one and hands it to all six loop slicers; whichever slicer
// updated it last is the one shown. Nothing in it is owned.
#pragma once

#include "sound/sources/slicing/slice_record.h"

class LoopSlicerOwner_i;
class WaveSample_c;

class SliceDisplayData_c {
public:
    explicit SliceDisplayData_c(LoopSlicerOwner_i* instrument = nullptr) : owner(instrument) {}
    virtual ~SliceDisplayData_c() = default;

    WaveSample_c* sample = nullptr;  // zone 0 of the loop's first set
    SliceRecord* slices = nullptr;   // the loop's 64 current slices
    LoopSlicerOwner_i* owner = nullptr;
};
