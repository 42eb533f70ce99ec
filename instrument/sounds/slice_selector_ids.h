// The editor ids of the six loop slots' slice selectors: loop slot k's is
// 5423 + 9 k, and an operation given such an id works on that loop slot.
#pragma once

#include <algorithm>
#include <cstdint>

namespace slice_selector {

inline constexpr int kFirstId = 5423;
inline constexpr int kIdStride = 9;
inline constexpr int kLoopSlots = 6;

constexpr int idOfLoop(int loop) { return kFirstId + kIdStride * loop; }
// Any id lands on one of the six loop slots; wide arithmetic, since the id
// comes from the editor, whatever its value.
constexpr int loopOfId(int id) {
    return static_cast<int>(std::clamp<int64_t>((int64_t{id} - kFirstId) / kIdStride, 0, kLoopSlots - 1));
}

}  // namespace slice_selector
