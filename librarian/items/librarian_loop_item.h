// LibrarianLoopItem_c: one loop file of the library, with the values of the
// loop slot's parameters that searches test. A plain value; not set is -1,
// -1.0 or the empty text.
#pragma once

#include <cstdint>

#include "framework/base/search/search_item.h"

namespace Tool::Search {

class LibrarianLoopItem_c : public Item_i {
public:
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    const TextString& getName() const override { return name; }

    friend bool operator==(const LibrarianLoopItem_c& a, const LibrarianLoopItem_c& b);

    TextString name;
    int32_t bars = -1;
    int32_t rating = -1;      // 0..10
    int32_t sampleRate = -1;  // Hz
    int32_t bitDepth = -1;
    float tempo = -1.0f;  // beats per minute
    int32_t slices = -1;
    int32_t channels = -1;  // 0 mono, 1 stereo
    TextString description;
    TextString user1, user2, user3, user4;
    TextString path;  // relative to the loop library folder
};

}  // namespace Tool::Search
