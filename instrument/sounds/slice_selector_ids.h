// The editor ids of the six loop slots' slice selectors (each loop row's
// edited slice), and an operation given such an id works on that loop slot.
#pragma once

#include <algorithm>
#include <cstdint>

#include "instrument/params/parameter_ids.h"

namespace slice_selector {

inline constexpr int kFirstId = param_id::loopRow(0, param_id::kLoopEditedSlice);
inline constexpr int kIdStride = param_id::kLoopRowStride;
inline constexpr int kLoopSlots = 6;

constexpr int idOfLoop(int loop) {
    return kFirstId + kIdStride * loop;
}
// Any id lands on one of the six loop slots; wide arithmetic, since the id
// comes from the editor, whatever its value.
constexpr int loopOfId(int id) {
    return static_cast<int>(
        std::clamp<int64_t>((int64_t{id} - kFirstId) / kIdStride, 0, kLoopSlots - 1));
}

}  // namespace slice_selector
