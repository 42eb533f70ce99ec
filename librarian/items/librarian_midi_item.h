// LibrarianMidiItem_c: one MIDI groove of the library. A plain value; not set
// is -1 or the empty text.
#pragma once

#include <cstdint>

#include "framework/base/search/search_item.h"

namespace Tool::Search {

class LibrarianMidiItem_c : public Item_i {
public:
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    const TextString& getName() const override { return name; }

    friend bool operator==(const LibrarianMidiItem_c& a, const LibrarianMidiItem_c& b);

    TextString name;
    int32_t category = -1;  // index of the groove's style in the groove player's list
    int32_t tempo = -1;     // beats per minute
    TextString path;        // relative to the MIDI library folder
};

}  // namespace Tool::Search
