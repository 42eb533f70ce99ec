/*
 * Copies an instrument part's parameters into a library item's fields through one static table per
 * kind, each row pairing a parameter number with a pointer to the item's member. fillFields walks
 * a table's integer rows with getValue and its text rows with getTextString, all for one slot of
 * the part: the pad fill reads slot `sound`, while the loop and kit fills read slot 0. Pad sound
 * length and loop tempo are the two values that need converting, so they are set outside the
 * tables, before the table fill.
 */
#include "gui/editor/librarian/library_item_fields.h"

#include <string>
#include <vector>

namespace GUI {
namespace {

using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianPadItem_c;

// Each row names a parameter and the member it lands in, so one loop fills any kind. A new field
// needs only a new row, in the vector that matches its type.
template <typename Item>
struct ItemFieldTable {
    struct Integer {
        int parameter;
        int32_t Item::*field;
    };
    struct Text {
        int parameter;
        TextString Item::*field;
    };
    std::vector<Integer> integers;
    std::vector<Text> texts;
};

template <typename Item>
void fillFields(const Part_c& part, int slot, const ItemFieldTable<Item>& table, Item& item) {
    // Values go straight into the int32_t members, with no range check or conversion.
    for (const auto& row : table.integers) item.*row.field = part.getValue(slot, row.parameter);
    // One buffer serves every text row, and each row's text is copied into a fresh TextString.
    std::string text;
    for (const auto& row : table.texts) {
        part.getTextString(slot, row.parameter, text);
        item.*row.field = TextString(text);
    }
}

// Per-sound part: 23 "Gen 0 Type", 77 "Type", 78 "Description",
// 80 "SampleRate", 81 "BitDepth", 82 "Channels", 83 "Rating", 84.. "User1"..
const ItemFieldTable<LibrarianPadItem_c>& padFields() {
    using I = LibrarianPadItem_c;
    // The first braced group holds the integer rows and the second the text rows. Row order within
    // a group does not matter because each row writes only its own member. The table is built on
    // the first call and shared after that.
    static const ItemFieldTable<I> table{{{80, &I::sampleRate},
                                          {81, &I::bitDepth},
                                          {83, &I::rating},
                                          {77, &I::type},
                                          {82, &I::channels},
                                          {23, &I::generator}},
                                         {{78, &I::description},
                                          {84, &I::user1},
                                          {85, &I::user2},
                                          {86, &I::user3},
                                          {87, &I::user4}}};
    return table;
}

// Slicer: 7 "Length", 8 "Slices", 10 "Loop Description", 11 "SampleRate",
// 12 "BitDepth", 13 "Channels", 14 "Rating", 15.. "User1"..
const ItemFieldTable<LibrarianLoopItem_c>& loopFields() {
    using I = LibrarianLoopItem_c;
    // Tempo has no row here; fillLoopItemFields sets it from the raw hundredths.
    static const ItemFieldTable<I> table{{{7, &I::bars},
                                          {8, &I::slices},
                                          {11, &I::sampleRate},
                                          {12, &I::bitDepth},
                                          {14, &I::rating},
                                          {13, &I::channels}},
                                         {{10, &I::description},
                                          {15, &I::user1},
                                          {16, &I::user2},
                                          {17, &I::user3},
                                          {18, &I::user4}}};
    return table;
}

// Kit part: 2 "Type", 3 "Multisampled", 4 "Rating", 5 "Style", 6.. "User1"..
const ItemFieldTable<LibrarianKitItem_c>& kitFields() {
    using I = LibrarianKitItem_c;
    static const ItemFieldTable<I> table{
        {{2, &I::type}, {3, &I::multisampled}, {4, &I::rating}},
        {{5, &I::style}, {6, &I::user1}, {7, &I::user2}, {8, &I::user3}, {9, &I::user4}}};
    return table;
}

// Read through the part's scaled value, unlike every table row, which reads the raw value.
constexpr int kPadSoundLength = 79;  // thousandths of a second stored
constexpr int kLoopTempo = 9;        // hundredths of a beat per minute stored

}  // namespace

void fillPadItemFields(const Part_c& soundPart, int sound, LibrarianPadItem_c& item) {
    item.soundLength = soundPart.getScaledValue(sound, kPadSoundLength);
    fillFields(soundPart, sound, padFields(), item);
}

void fillLoopItemFields(const Part_c& slicer, LibrarianLoopItem_c& item) {
    // Worked example: a stored 12000 becomes 120.0f beats per minute.
    item.tempo = static_cast<float>(slicer.getValue(0, kLoopTempo)) * 0.01f;
    fillFields(slicer, 0, loopFields(), item);
}

void fillKitItemFields(const Part_c& kitPart, LibrarianKitItem_c& item) {
    // The kit has no value outside its table.
    fillFields(kitPart, 0, kitFields(), item);
}

}  // namespace GUI
