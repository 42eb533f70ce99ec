// FrameSwitchRule: a parameter's integer value picks one sub-frame out of a
// list and shows it in a host sub-frame. A free rule holds -1 everywhere.
#pragma once

#include <array>
#include <cstdint>

namespace vintrel::gui {

struct FrameSwitchRule {
    static constexpr int32_t kListLength = 22;

    int32_t binding = -1;
    int32_t host = -1;
    // Read up to the first entry that is 0 or negative.
    std::array<int32_t, kListLength> frames;

    FrameSwitchRule() { frames.fill(-1); }
    bool inUse() const { return binding != -1 || host != -1 || frames[0] != -1; }
};

}  // namespace vintrel::gui
