// The cache line of LibrarianLoopItem_c: its fields in line order.
#include "librarian/items/librarian_loop_item.h"

#include <array>

#include "librarian/items/cache_line_fields.h"

namespace Tool::Search {

namespace {

using Item = LibrarianLoopItem_c;

// Line order: path, name, bars, rating, sample rate, bit depth, tempo, slices, channels,
// description and four user texts, fourteen fields. Tempo alone is a float. It is read as strtod
// would read it, but it also takes a decimal comma, so "120,5" reads as 120.5. Reordering rows
// misreads existing caches.
const std::array kLineFields{
    pathField(&Item::path),        nameField(&Item::name),        int32Field(&Item::bars),
    int32Field(&Item::rating),     int32Field(&Item::sampleRate), int32Field(&Item::bitDepth),
    float32Field(&Item::tempo),    int32Field(&Item::slices),     int32Field(&Item::channels),
    textField(&Item::description), textField(&Item::user1),       textField(&Item::user2),
    textField(&Item::user3),       textField(&Item::user4),
};

}  // namespace

// Writes fourteen fields, each closed by "|"; empty description and user texts become one blank.
TextString LibrarianLoopItem_c::toCacheLine() const {
    return writeCacheLine<Item>(*this, kLineFields);
}

// False, the item cleared, when the line holds fewer than fourteen runs. Extra runs are ignored.
bool LibrarianLoopItem_c::fromCacheLine(const TextString& line) {
    return readCacheLine<Item>(*this, kLineFields, line);
}

// A default-built item carries the not-set values: -1, -1.0 for tempo, and empty texts.
void LibrarianLoopItem_c::clear() {
    *this = Item();
}

// Compares every member; tempo is compared as a float value.
bool operator==(const LibrarianLoopItem_c& a, const LibrarianLoopItem_c& b) {
    return sameCacheFields<Item>(a, b, kLineFields);
}

}  // namespace Tool::Search
