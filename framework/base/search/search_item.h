// Tool::Search::Item_i: the interface of one librarian item (a kit, a loop, a
// MIDI groove or a pad sound) as the framework's process-wide stores hold it.
// The librarian's item kinds implement it; the framework itself only writes
// cache lines and destroys items.
#pragma once

#include <memory>
#include <vector>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

class Item_i {
public:
    virtual ~Item_i() = default;
    // The item's line in its kind's cache file, without the line feed.
    virtual TextString toCacheLine() const = 0;
    // Reads the item from one cache line (without its line feed); false, the
    // item left cleared, when the line has too few fields.
    virtual bool fromCacheLine(const TextString& line) = 0;
    // Every field not set: -1 for numbers, empty for texts.
    virtual void clear() = 0;
    // The name under which the item is listed, searched and removed.
    virtual const TextString& getName() const = 0;
};

// Items of one kind in list order; the list owns them.
using ItemList = std::vector<std::unique_ptr<Item_i>>;

}  // namespace Tool::Search
