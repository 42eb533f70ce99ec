// The cache line of LibrarianMidiItem_c: its fields in line order.
#include "librarian/items/librarian_midi_item.h"

#include <array>

#include "librarian/items/cache_line_fields.h"

namespace Tool::Search {

namespace {

using Item = LibrarianMidiItem_c;

// Line order: path, name, category, tempo. Here tempo is a whole number, read as strtol reads it
// and saturated at the 32-bit limits. A line needs at least four "|"-separated runs.
const std::array kLineFields{
    pathField(&Item::path),
    nameField(&Item::name),
    int32Field(&Item::category),
    int32Field(&Item::tempo),
};

}  // namespace

// Four fields, each followed by "|"; an empty name gives an empty field.
TextString LibrarianMidiItem_c::toCacheLine() const {
    return writeCacheLine<Item>(*this, kLineFields);
}

// False, item cleared, when fewer than four runs.
bool LibrarianMidiItem_c::fromCacheLine(const TextString& line) {
    return readCacheLine<Item>(*this, kLineFields, line);
}

// Resets all four members to -1 or empty.
void LibrarianMidiItem_c::clear() {
    *this = Item();
}

// Compares all four members.
bool operator==(const LibrarianMidiItem_c& a, const LibrarianMidiItem_c& b) {
    return sameCacheFields<Item>(a, b, kLineFields);
}

}  // namespace Tool::Search
