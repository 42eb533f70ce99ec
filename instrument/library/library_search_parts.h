// LibrarySearchParts_i: the parts that hold the librarian's search fields
// and the names a library load sets: the per-sound part, a loop slot's
// slicer, the kit part and the kit groove player. The loads and the
// editor's searches reach them through it, so both can run over parts of
// their own in tests.
#pragma once

#include "framework/base/parts/part.h"

class LibrarySearchParts_i {
public:
    virtual ~LibrarySearchParts_i() = default;
    // The per-sound part, whose program slot n holds pad sound n's fields.
    virtual Part_c& soundPart() = 0;
    // Loop slot 0..5's slicer.
    virtual Part_c& loopSlicer(int slot) = 0;
    virtual Part_c& kitPart() = 0;
    virtual Part_c& groovePlayer() = 0;
};
