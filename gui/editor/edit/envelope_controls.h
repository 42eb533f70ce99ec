// The controls of one envelope: six stage sliders (attack, hold, decay,
// sustain, sustain time, release) from `firstStage` on, and the attack,
// decay and release curve knobs on the three ids after them.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

// The first slider's track has its top left corner at (trackLeft, trackTop).
void addEnvelopeControls(VintrelEditor_c& editor, CViewContainer* frame, int32_t firstStage,
                         int32_t trackLeft, int32_t trackTop);

}  // namespace vintrel::gui
