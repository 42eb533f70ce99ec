// LibrarianPadItem_c: one pad file of the library, with the values of the
// pad's sound information that searches test. A plain value; not set is -1,
// -1.0 or the empty text.
#pragma once

#include <cstdint>

#include "framework/base/search/search_item.h"

namespace Tool::Search {

class LibrarianPadItem_c : public Item_i {
public:
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    const TextString& getName() const override { return name; }

    friend bool operator==(const LibrarianPadItem_c& a, const LibrarianPadItem_c& b);

    TextString name;
    float soundLength = -1.0f;  // seconds
    int32_t sampleRate = -1;    // Hz
    int32_t bitDepth = -1;
    int32_t rating = -1;     // 0..10
    int32_t type = -1;       // index in the sound type list, 0 "Other", 1 "Kick", ...
    int32_t generator = -1;  // 0 "Sampler", 1 "Kick 1", ...
    int32_t channels = -1;   // 0 mono, 1 stereo
    TextString description;
    TextString user1, user2, user3, user4;
    TextString path;  // relative to the pad library folder
};

}  // namespace Tool::Search
