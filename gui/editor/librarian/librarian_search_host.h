// LibrarianSearchHost_i: what the librarian's searches need of the
// instrument and the editor window: the parts that hold the search fields,
// whether the window is open, and the sample browsers that follow a pad
// sound or a loop slot.
#pragma once

#include "instrument/library/library_search_parts.h"

namespace GUI {

class LibrarianSearchHost_i : public LibrarySearchParts_i {
public:
    virtual bool isEditorOpen() const = 0;
    // The pad sample folder list and sample list switch to sound n's state.
    virtual void showPadSamples(int sound) = 0;
    // The loop sample lists switch to loop slot k's state.
    virtual void showLoopSamples(int slot) = 0;
};

}  // namespace GUI
