// A loop's sample display: the waveform of the loop that the slicers showed
// last, with the current slice's envelopes and range, its zoom control and
// its scroll bar. Sample files dropped on it load into the loop.
#pragma once

#include <cstdint>

#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

constexpr int32_t loopDisplayTag(int32_t loop) {
    return param_id::loopSampleDisplay(loop);
}

void buildLoopSampleDisplay(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop);

}  // namespace vintrel::gui
