// What a control without a picture of its own draws to say what it is: a
// command button's face with its word or a symbol (an arrow for "next", a
// cross for "unload"), a menu's drop mark. A press anywhere on a face acts;
// where the face holds only a symbol, the caption beside the control may be
// pressed too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/font_table.h"

namespace vintrel::gui {

class CDrawContext;

enum class FaceSymbol : int32_t {
    kNone,
    kPrevious,   // an arrow to the left
    kNext,       // an arrow to the right
    kUp,         // an arrow up: the folder above
    kMenu,       // a small triangle pointing down: pick from a list
    kClose,      // a cross: unload, clear, close
    kList,       // three lines: a library or browser list
    kFile,       // a folder: choose a file or folder
    kCopy,       // two sheets: copy and paste
    kSelect,     // a dot: make this one the edited one
    kFirst,      // an arrow to a bar on the left: the first
    kLast,       // an arrow to a bar on the right: the last
    kWave,       // a wave: show in the waveform display
    kPan,        // "L" at the left end, "R" at the right: a pan slider
    kZoom,       // magnifiers on a stepper's buttons: zoom out and in
    kStartStop,  // a play mark and a pause mark: starts and stops with the host
    kEdit,       // a pencil: edit in another program
    kNote,       // an eighth note: MIDI
};

struct ControlFace {
    // Words on the face; where none, the symbol.
    std::string label;
    FaceSymbol symbol = FaceSymbol::kNone;
    // A rim round the whole control, as on a button.
    bool rim = false;
    FontRequest font;
    CColor ink{241, 234, 220, 255};
    // The ink on a button that is on, whose picture is lit.
    CColor litInk{30, 30, 30, 255};
    // Pixels of the control left clear round the face, each side: a face
    // by its frame's edge lines keeps a pixel from them.
    struct Clear {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    } clear;

    // The part of a control's area the face takes.
    CRect within(const CRect& area) const {
        CRect r{area.left + clear.left, area.top + clear.top, area.right - clear.right,
                area.bottom - clear.bottom};
        return r.isEmpty() ? CRect{} : r;
    }

    bool empty() const { return label.empty() && symbol == FaceSymbol::kNone && !rim; }
};

// The step buttons of a stepper: a minus and a plus, or with the zoom
// symbol a magnifier holding each.
void drawStepMark(CDrawContext* context, const CRect& button, bool plus, const ControlFace& face,
                  CColor ink);

// The face inside `area`, in its lit ink when `lit`; nothing for an empty face.
void drawControlFace(CDrawContext* context, const CRect& area, const ControlFace& face,
                     bool lit = false);

}  // namespace vintrel::gui
