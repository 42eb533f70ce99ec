// LibrarianSearchHost_i: what the librarian's searches need of the
// instrument and the editor window: the parts that hold the search fields,
// whether the window is open, and the sample browsers that follow a pad
// sound or a loop slot.
#pragma once

#include "framework/base/parts/part.h"

namespace GUI {

class LibrarianSearchHost_i {
public:
    virtual ~LibrarianSearchHost_i() = default;
    // The per-sound part, whose program slot n holds pad sound n's fields.
    virtual Part_c& soundPart() = 0;
    // Loop slot 0..5's slicer.
    virtual Part_c& loopSlicer(int slot) = 0;
    virtual Part_c& kitPart() = 0;
    virtual Part_c& groovePlayer() = 0;
    virtual bool isEditorOpen() const = 0;
    // The pad sample folder list and sample list switch to sound n's state.
    virtual void showPadSamples(int sound) = 0;
    // The loop sample lists switch to loop slot k's state.
    virtual void showLoopSamples(int slot) = 0;
};

}  // namespace GUI
