// The skin's small and large filmstrip knobs, placed from tables of bindings
// and centres, and the equaliser's knob layout that the sound's filter frame
// and every send bus share.
#pragma once

#include <cstdint>
#include <span>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

constexpr int32_t kSmallKnobStrip = 40;
constexpr int32_t kLargeKnobStrip = 41;

// A knob of `strip` bound to `id`, centred on (x, y).
struct PlacedKnob {
    int32_t id;
    int32_t strip;
    int32_t x;
    int32_t y;
};

void addKnob(VintrelEditor_c& editor, CViewContainer* frame, const PlacedKnob& knob);
// Each knob bound to first + its id: a table of a block's offsets is placed
// for either block, one of whole ids with first 0.
void addKnobs(VintrelEditor_c& editor, CViewContainer* frame, std::span<const PlacedKnob> knobs,
              int32_t first = 0);

// The equaliser's ten small knobs, bound to first .. first + 9 (low shelf
// frequency and gain; low-mid frequency, gain and Q; high-mid frequency,
// gain and Q; high shelf frequency and gain), placed from the equaliser's
// origin (x, y), where the sound's equaliser has its on button.
void addEqualiserKnobs(VintrelEditor_c& editor, CViewContainer* frame, int32_t first, int32_t x,
                       int32_t y);

}  // namespace vintrel::gui
