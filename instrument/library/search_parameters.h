// The librarian's search fields as criteria: each kind's builder reads the
// search parameters of its part into a criteria object, and its writer puts a
// criteria object back. The pad fields live in each sound's program slot of
// the per-sound part, the loop fields in slot 0 of a loop slot's slicer, the
// kit fields in slot 0 of the kit part and the groove fields in slot 0 of the
// kit groove player.
#pragma once

#include "framework/base/parts/part.h"
#include "librarian/search/librarian_engines.h"

namespace search_fields {

using Tool::Search::LibrarianKitCriteria_c;
using Tool::Search::LibrarianLoopCriteria_c;
using Tool::Search::LibrarianMidiCriteria_c;
using Tool::Search::LibrarianPadCriteria_c;

// `soundPart` is the per-sound part; `sound` its program slot 0..50.
LibrarianPadCriteria_c padCriteriaFromParameters(const Part_c& soundPart, int sound);
void padCriteriaToParameters(Part_c& soundPart, int sound, const LibrarianPadCriteria_c& criteria);

// `slicer` is the loop slot's slicer.
LibrarianLoopCriteria_c loopCriteriaFromParameters(const Part_c& slicer);
void loopCriteriaToParameters(Part_c& slicer, const LibrarianLoopCriteria_c& criteria);

// `kitPart` is the kit's settings part.
LibrarianKitCriteria_c kitCriteriaFromParameters(const Part_c& kitPart);
void kitCriteriaToParameters(Part_c& kitPart, const LibrarianKitCriteria_c& criteria);

// `groovePlayer` is the kit groove player.
LibrarianMidiCriteria_c midiCriteriaFromParameters(const Part_c& groovePlayer);
void midiCriteriaToParameters(Part_c& groovePlayer, const LibrarianMidiCriteria_c& criteria);

}  // namespace search_fields
