// The six insert slots: slots 0..2 of the current pad on "InsFx0K +
// FxInsIdx", slots 3..5 of the current loop slice on "InsFx0L + FxInsIdx",
// each an on/off button and a kind menu above its nine kind frames.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class VintrelEditor_c;

// The slot frame (72..77) that holds insert slot s.
constexpr int32_t insertSlotFrame(int32_t slot) {
    return slot < 3 ? 72 + slot : 75 + slot - 3;
}

// Pad slot s, then loop slot 3 + s, for s = 0..2, as the window builds them.
void buildInsertSlots(VintrelEditor_c& editor);
void buildInsertSlot(VintrelEditor_c& editor, int32_t slot);

}  // namespace vintrel::gui
