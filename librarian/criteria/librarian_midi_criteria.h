// LibrarianMidiCriteria_c: a search over MIDI grooves: a text test of the
// name, a number test of the tempo; the category must be equal when set.
#pragma once

#include <cstdint>

#include "librarian/criteria/criteria_i.h"
#include "librarian/items/librarian_midi_item.h"

namespace Tool::Search {

class LibrarianMidiCriteria_c : public Criteria_i<LibrarianMidiItem_c> {
public:
    bool matches(const LibrarianMidiItem_c& item) const override;
    void setTemplate(const LibrarianMidiItem_c& item) override;
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    bool isEmpty() const override;
    // Whether both select the same items, by the search engine's rule.
    bool isSameSearchAs(const LibrarianMidiCriteria_c& other) const;

    bool matchAll = true;  // true "Match All", false "Match Any"
    int32_t nameOperator = Contains;
    int32_t tempoOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
