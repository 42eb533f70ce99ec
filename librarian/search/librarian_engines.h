// The four search engines, one per item kind, with their list counts: a list
// per pad sound (the 48 pads and the three further pad sounds), per loop slot,
// and one for the kit and one for the MIDI grooves.
#pragma once

#include <cstdint>

#include "librarian/criteria/librarian_kit_criteria.h"
#include "librarian/criteria/librarian_loop_criteria.h"
#include "librarian/criteria/librarian_midi_criteria.h"
#include "librarian/criteria/librarian_pad_criteria.h"
#include "librarian/search/engine.h"

namespace Tool::Search {

using PadEngine = Engine_c<LibrarianPadItem_c, LibrarianPadCriteria_c>;
using LoopEngine = Engine_c<LibrarianLoopItem_c, LibrarianLoopCriteria_c>;
using KitEngine = Engine_c<LibrarianKitItem_c, LibrarianKitCriteria_c>;
using MidiEngine = Engine_c<LibrarianMidiItem_c, LibrarianMidiCriteria_c>;

constexpr uint32_t kPadEngineLists = 51;
constexpr uint32_t kLoopEngineLists = 6;
constexpr uint32_t kKitEngineLists = 1;
constexpr uint32_t kMidiEngineLists = 1;

}  // namespace Tool::Search
