// The window's frame switches: which parameter puts which sub-frame into
// which host, in registration order, and the sub-frames that several pages
// share, re-parented into the shown page after every switch.
#pragma once

#include <cstdint>
#include <vector>

namespace vintrel::gui {

struct FrameSwitchEntry {
    int32_t binding;
    int32_t host;
    std::vector<int32_t> frames;
};

// Every rule, in the order the editor registers them.
std::vector<FrameSwitchEntry> frameSwitchEntries();

// (host, frame) pairs, in the order arrangeFrames moves them.
struct SharedFrameMove {
    int32_t host;
    int32_t frame;
};
std::vector<SharedFrameMove> sharedFrameMoves();

}  // namespace vintrel::gui
