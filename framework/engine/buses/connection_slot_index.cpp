// ConnectionSlotIndex: filing each added connection under the slots it holds for.
#include "framework/engine/buses/connection_slot_index.h"

#include <new>

void ConnectionSlotIndex::add(int index, int firstSlot, int lastSlot) {
    if (!usable_) return;
    try {
        // Entries without a range are kept apart and merged into every slot's walk.
        if (firstSlot == -1) {
            unranged_.push_back(index);
            return;
        }
        const int first = firstSlot < 0 ? 0 : firstSlot;
        // Negative starts other than -1 count from 0; an empty range files nothing, so the index
        // never offers that entry.
        if (lastSlot < first) return;
        if (bySlot_.size() <= static_cast<size_t>(lastSlot)) bySlot_.resize(lastSlot + 1u);
        for (int s = first; s <= lastSlot; ++s) bySlot_[static_cast<size_t>(s)].push_back(index);
    } catch (const std::bad_alloc&) {
        usable_ = false;
        unranged_.clear();
        bySlot_.clear();
    }
}
