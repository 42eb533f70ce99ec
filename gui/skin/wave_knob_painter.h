// The drum synthesiser's waveform knob: three frames, each a knob whose
// pointer stands at one of three places and whose face shows the wave that
// place chooses, its shape over its name, so that the knob reads as the
// host's parameter text does.
#pragma once

#include "gui/skin/skin_table.h"
#include "platform/gui/c_draw_context.h"

namespace vintrel::skin {

void paintWaveKnob(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                   int32_t frame);

}  // namespace vintrel::skin
