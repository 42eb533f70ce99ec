// The faces of the controls that say on themselves what they are: a command
// button shows its name where it fits on it, else its symbol (its caption
// then stands beside it); switches, drag and file buttons and text-less
// menus show their letter or symbol; radio grids show a word on each cell.
#pragma once

#include <cstdint>

#include "gui/widgets/base/control_face.h"

namespace vintrel::gui {

class CControl;
class CModulFrameVx;
class SynthAccess_i;

// Dresses every control the frame holds; radio grids without words of
// their own show their parameters' items where those fit.
void dressControls(const SynthAccess_i* synth, CModulFrameVx& frame);

// The face a control shows, empty for none.
ControlFace faceOf(const CControl& control);

// A search field's helper menu, which has no parameter of its own.
bool isHelperMenu(const CControl& control);

// Whether the face says by itself what a press does: a word or a symbol but
// a menu's drop mark.
bool faceSaysWhatItIs(const ControlFace& face);

}  // namespace vintrel::gui
