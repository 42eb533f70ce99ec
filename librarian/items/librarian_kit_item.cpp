// The cache line of LibrarianKitItem_c: its fields in line order.
#include "librarian/items/librarian_kit_item.h"

#include <array>

#include "librarian/items/cache_line_fields.h"

namespace Tool::Search {

namespace {

using Item = LibrarianKitItem_c;

// The table's order is the line's order: path, name, type, multisampled, rating, style and the
// four user texts, ten fields in all. Moving a row makes older cache lines read into the wrong
// members. Style and the user texts are written as one blank when empty and trimmed back to empty
// when read.
const std::array kLineFields{
    pathField(&Item::path),          nameField(&Item::name),    int32Field(&Item::type),
    int32Field(&Item::multisampled), int32Field(&Item::rating), textField(&Item::style),
    textField(&Item::user1),         textField(&Item::user2),   textField(&Item::user3),
    textField(&Item::user4),
};

}  // namespace

// Each of the ten fields is followed by "|", so a line ends with "|".
TextString LibrarianKitItem_c::toCacheLine() const {
    return writeCacheLine<Item>(*this, kLineFields);
}

// False when the line splits into fewer than ten runs; the item is then left cleared, with every
// field not set.
bool LibrarianKitItem_c::fromCacheLine(const TextString& line) {
    return readCacheLine<Item>(*this, kLineFields, line);
}

// Assigning a default-built item puts every member back to -1 or the empty text.
void LibrarianKitItem_c::clear() {
    *this = Item();
}

// Every member is in the table, so this compares the whole item.
bool operator==(const LibrarianKitItem_c& a, const LibrarianKitItem_c& b) {
    return sameCacheFields<Item>(a, b, kLineFields);
}

}  // namespace Tool::Search
