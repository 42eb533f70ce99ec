// A loop's sample display: the waveform of the loop that the slicers showed
// last, with the current slice's envelopes and range, its zoom control and
// its scroll bar. Sample files dropped on it load into the loop.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

constexpr int32_t kFirstLoopDisplayId = 5261;
constexpr int32_t kLoopDisplayStride = 22;

constexpr int32_t loopDisplayTag(int32_t loop) {
    return kFirstLoopDisplayId + kLoopDisplayStride * loop;
}

void buildLoopSampleDisplay(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop);

}  // namespace vintrel::gui
