// How X events become the kit's input: pointer buttons and modifier state
// as CButton bits, the wheel as a distance, and key symbols as the VST 2 key
// record through one table.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/gui/vst_key_code.h"

namespace vintrel::gui::x11 {

// Shift, Control and Mod1 as kShift, kControl, kAlt; the held buttons 1, 2
// and 3 as kLButton, kMButton, kRButton.
int32_t buttonsFromState(unsigned int state);
// The bit of a pressed button (1 left, 2 middle, 3 right), 0 for others.
int32_t buttonBit(unsigned int button);
// Buttons 4 and 5 turn the wheel +1 and -1; others 0.
float wheelDistance(unsigned int button);

// The key record of a key symbol with the modifier state: a virtual key for
// the keys the table names, else the symbol's Latin-1 character (the
// character the lookup produced, for anything else printable). False for a
// key that is neither (unknown symbols are ignored).
bool keyFromSymbol(KeySym symbol, int32_t character, unsigned int state, VstKeyCode& key);

}  // namespace vintrel::gui::x11
