// Tool::Search::Item_i: the interface of one librarian item (a kit, a loop, a
// MIDI groove or a pad sound) as the framework's process-wide stores hold it.
// The framework only needs an item's cache line and its destruction; the
// librarian's item kinds implement the rest.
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
};

// Items of one kind in list order; the list owns them.
using ItemList = std::vector<std::unique_ptr<Item_i>>;

}  // namespace Tool::Search
