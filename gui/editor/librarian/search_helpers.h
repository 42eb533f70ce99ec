// SearchHelpers: the librarian pages' six helper menus' listeners, and their
// fill from the engines' items once the library has been read: the pad and
// loop descriptions and first user texts, the kit styles and first user texts.
#pragma once

#include "gui/editor/librarian/search_helper_listener.h"
#include "librarian/search/librarian_engines.h"

namespace GUI {

struct SearchHelpers {
    explicit SearchHelpers(SearchHelperSynth_i* synth)
        : padDescription(synth),
          padUser1(synth),
          loopDescription(synth),
          loopUser1(synth),
          kitStyle(synth),
          kitUser1(synth) {}

    SearchHelperListener padDescription;
    SearchHelperListener padUser1;
    SearchHelperListener loopDescription;
    SearchHelperListener loopUser1;
    SearchHelperListener kitStyle;
    SearchHelperListener kitUser1;
};

// Each listener's values become the distinct lower-cased texts of its field
// over the engine's items (an empty text included); menus are left alone.
void fillSearchHelpers(SearchHelpers& helpers, const Tool::Search::PadEngine& pads,
                       const Tool::Search::LoopEngine& loops, const Tool::Search::KitEngine& kits);

}  // namespace GUI
