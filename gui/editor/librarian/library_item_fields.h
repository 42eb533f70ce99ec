// Library items described by the instrument's parameters: a pad sound's,
// a loop slot slicer's or the kit part's values become an item's fields, as
// one table per kind of (parameter, field) rows. The saves and the item
// makers fill their items through these, so both describe a file alike. The
// name and the file path are left to the caller.
#pragma once

#include "framework/base/parts/part.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_pad_item.h"

namespace GUI {

// The parameters that hold each kind's name.
constexpr int kPadName = 1;   // the per-sound part's "PrgName"
constexpr int kLoopName = 6;  // the slicer's "Name"
constexpr int kKitName = 1;   // the kit part's "KitName"

// Pad sound n's info parameters: its length in seconds, sample format,
// rating, type, generator, description and user texts.
void fillPadItemFields(const Part_c& soundPart, int sound, Tool::Search::LibrarianPadItem_c& item);
// A loop slot's slicer: bars, slices, sample format, rating, tempo in beats
// per minute (hundredths stored), description and user texts.
void fillLoopItemFields(const Part_c& slicer, Tool::Search::LibrarianLoopItem_c& item);
// The kit part: type, multisampled, rating, style and user texts.
void fillKitItemFields(const Part_c& kitPart, Tool::Search::LibrarianKitItem_c& item);

}  // namespace GUI
