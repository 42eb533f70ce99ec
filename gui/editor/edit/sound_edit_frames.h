// The frames that edit the current pad's and the current loop slice's sound:
// envelopes, modulation matrix with its three LFOs, filter with equaliser,
// drive, crusher and hum, the insert-slot selectors and the slice inspector.
// Both blocks have the same controls: each builder takes the block's first
// id (0 for the pad, the editor's loop block offset for the loop slice).
#pragma once

#include <cstdint>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

// The edit block a frame shows: its first id and which of the two it is.
struct EditBlock {
    int32_t first;
    bool loop;

    // Where the block stands in a table of per-block values: pad 0, loop 1.
    int32_t index() const { return loop ? 1 : 0; }
};

void buildEnvelopeFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block);
// The matrix with its screen selector, velocity button and LFO page selector.
void buildMatrixFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block);
void buildLfoFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block,
                   int32_t lfo);
void buildFilterFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block);
// The insert-slot selector and the slots' on buttons of both filter frames.
void buildInsertSlotSelectors(VintrelEditor_c& editor);
void buildSliceInspector(VintrelEditor_c& editor);
// The envelope, matrix, LFO and filter frames of the pad, then of the loop.
void buildSoundEditFrames(VintrelEditor_c& editor);

}  // namespace vintrel::gui
