// The cache line of LibrarianPadItem_c: its fields in line order.
#include "librarian/items/librarian_pad_item.h"

#include <array>

#include "librarian/items/cache_line_fields.h"

namespace Tool::Search {

namespace {

using Item = LibrarianPadItem_c;

// Line order: path, name, sound length, sample rate, bit depth, rating, type, generator, channels,
// description and four user texts, fourteen fields. Only the sound length is a float; beyond the
// float range it reads as an infinity. Moving a row makes lines already in caches fill the wrong
// members.
const std::array kLineFields{
    pathField(&Item::path),        nameField(&Item::name),       float32Field(&Item::soundLength),
    int32Field(&Item::sampleRate), int32Field(&Item::bitDepth),  int32Field(&Item::rating),
    int32Field(&Item::type),       int32Field(&Item::generator), int32Field(&Item::channels),
    textField(&Item::description), textField(&Item::user1),      textField(&Item::user2),
    textField(&Item::user3),       textField(&Item::user4),
};

}  // namespace

// Fourteen fields, each closed by "|"; empty texts become one blank.
TextString LibrarianPadItem_c::toCacheLine() const {
    return writeCacheLine<Item>(*this, kLineFields);
}

// False, the item left cleared, when the line splits into fewer than fourteen runs.
bool LibrarianPadItem_c::fromCacheLine(const TextString& line) {
    return readCacheLine<Item>(*this, kLineFields, line);
}

// Default-built values: -1, -1.0 for sound length, empty texts.
void LibrarianPadItem_c::clear() {
    *this = Item();
}

// Compares every member, the sound length as a float value.
bool operator==(const LibrarianPadItem_c& a, const LibrarianPadItem_c& b) {
    return sameCacheFields<Item>(a, b, kLineFields);
}

}  // namespace Tool::Search
