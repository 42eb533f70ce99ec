// Tool::Rex::Info_c: the description of a REX file that was rendered into a
// zone: which set it went into, where each of its slices ends in the zone's
// frames, and the file's tempo. The pool hands it to the instrument after the
// render; the loop slicer of that set keeps a copy and turns it into slices.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/data/psu_data.h"

namespace Tool::Rex {

class Info_c final : public PSUData_i {
public:
    Info_c() = default;
    Info_c(int32_t setIndex, std::vector<int32_t> ends, float bpm)
        : set(setIndex), sliceEnds(std::move(ends)), tempo(bpm) {}

    int32_t set = 0;
    // The running sums of the slice lengths in frames.
    std::vector<int32_t> sliceEnds;
    float tempo = 0.0f;  // beats per minute
};

}  // namespace Tool::Rex
