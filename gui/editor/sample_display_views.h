// The editor's sample displays - the pad's shown zone and each loop's - as
// one piece: the waveform in the colours and with the start and end markers
// both use, and the scroll bar under it.
#pragma once

#include <cstdint>

#include "platform/gui/c_rect.h"

class WaveSample_c;

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

// The waveform of *source over the `overlay` image, bound to `first` and the
// display's entries after it; without a sample it shows `emptyText`.
void addSampleWaveform(VintrelEditor_c& editor, CViewContainer* frame, const CRect& size,
                       int32_t first, WaveSample_c* const* source, int32_t overlay,
                       const char* emptyText);

// The waveform's scroll bar, bound to `binding` (its place) and the one
// after it (its size).
void addSampleScrollBar(VintrelEditor_c& editor, CViewContainer* frame, const CRect& size,
                        int32_t binding);

}  // namespace vintrel::gui
