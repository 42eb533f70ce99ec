// Making an instrument's window editor: the effect owns it as the editor the
// host opens, the engine is told of it before the host gets the effect (the
// audio thread reads that pointer unguarded), and the instrument points at it
// as its editor object.
#pragma once

class Vintrel_c;

namespace vintrel::gui {

class VintrelEditor_c;

// The instrument's new editor; null when none could be made.
VintrelEditor_c* installVintrelEditor(Vintrel_c& instrument);

}  // namespace vintrel::gui
