// LibrarianMidiCriteria_c: a search over MIDI grooves: a text test of the
// name, a number test of the tempo; the category must be equal when set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "librarian/criteria/table_criteria.h"
#include "librarian/items/librarian_midi_item.h"

namespace Tool::Search {

class LibrarianMidiCriteria_c
    : public TableCriteria_c<LibrarianMidiCriteria_c, LibrarianMidiItem_c> {
public:
    // The tests, in the order of the item's cache-line fields.
    static CriteriaTable<LibrarianMidiCriteria_c, LibrarianMidiItem_c> tests();
    static constexpr size_t kItemFields = 4;
    static constexpr bool kClosingBar = true;

    int32_t nameOperator = Contains;
    int32_t tempoOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
