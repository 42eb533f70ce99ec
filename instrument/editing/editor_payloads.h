// The payload messages the editor's browsers and lists hand to the instrument's
// editor-data entry. Each is built on the sender's stack for one call; the
// instrument tells them apart by their dynamic type and keeps nothing of them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/base/data/psu_data.h"

namespace GUI {

// What a librarian row asks of the instrument.
enum LibrarianAction : int32_t {
    kLibrarianLoad = 0,
    kLibrarianAudition = 1,
    kLibrarianPreview = 2,
    kLibrarianRestore = 3,
};

// A row of a librarian list was acted on. The item is a copy, so the message
// stays whole even when the search engine replaces its items during the call.
template <typename Item>
class LibrarianEvent final : public PSUData_i {
public:
    LibrarianEvent(int32_t listIndex, Item rowItem, int32_t actionCode)
        : list(listIndex), item(std::move(rowItem)), code(actionCode) {}

    int32_t list;  // the pad, loop slot or 0 whose list sent it; -1 in an audition
    Item item;     // default-constructed in an end-preview event
    int32_t code;  // a LibrarianAction
};

// The performance-set list asks to move an entry; equal rows ask instead for
// the kit chosen in the kit librarian to fill the selected entry.
class MovePerfSetItem final : public PSUData_i {
public:
    MovePerfSetItem(int32_t fromRow, int32_t toRow) : from(fromRow), to(toRow) {}

    int32_t from;
    int32_t to;
};

// A sample browser asks to hear a file. The path is the file system's own
// bytes, not cleaned, so a file named with '?' or ':' plays as itself; an
// empty path asks to stop the preview.
class SamplePreviewItem_c final : public PSUData_i {
public:
    explicit SamplePreviewItem_c(std::string filePath) : file(std::move(filePath)) {}

    std::string file;
};

}  // namespace GUI
