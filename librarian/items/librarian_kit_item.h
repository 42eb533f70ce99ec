// LibrarianKitItem_c: one kit file of the library, with the values of the
// kit's metadata that searches test. A plain value; not set is -1 or the empty
// text.
#pragma once

#include <cstdint>

#include "framework/base/search/search_item.h"

namespace Tool::Search {

class LibrarianKitItem_c : public Item_i {
public:
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    const TextString& getName() const override { return name; }

    friend bool operator==(const LibrarianKitItem_c& a, const LibrarianKitItem_c& b);

    TextString name;
    int32_t type = -1;          // 0 "Sampled", 1 "Synthesized"
    int32_t multisampled = -1;  // 0 single sample, 1 multisampled
    int32_t rating = -1;        // 0..10
    TextString style;
    TextString user1, user2, user3, user4;
    TextString path;  // relative to the kit library folder
};

}  // namespace Tool::Search
