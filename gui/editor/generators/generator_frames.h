// The pad edit frame's generator frames: the knob panels of the twelve
// synthesised drum voices and the sampler's two inner frames, the sample
// layer table and the sample display with its one-row strip.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

// Every generator frame's controls, in the order the window builds them.
void buildGeneratorFrames(VintrelEditor_c& editor);

// The knob panel of one synthesised kind's frame (sub-frame 40 .. 51).
void buildKnobPanel(VintrelEditor_c& editor, int32_t frameIndex);

// Six zone rows of the shown zone page, its page selector and the
// automatic velocity menu.
void buildLayerTable(VintrelEditor_c& editor);
// The shown zone's waveform with its zoom and scroll bar, then the strip
// over it that edits that zone.
void buildSampleDisplay(VintrelEditor_c& editor);

// The rows' shared controls: the table has six rows on the zone page, the
// strip one on the zone the display shows.
enum class LayerRowsVariant { kTable, kStrip };
void buildLayerRows(VintrelEditor_c& editor, CViewContainer* frame, LayerRowsVariant variant);

// The row's file name, where dropped sample files load into the row's zone.
void addLayerRowName(VintrelEditor_c& editor, CViewContainer* frame, int32_t binding, int32_t row);

}  // namespace vintrel::gui
