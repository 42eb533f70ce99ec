// Taking a block's slot snapshot and walking it as the scan walks the block.
#include "framework/engine/blocks/slot_snapshot.h"

#include <algorithm>
#include <climits>

#include "framework/base/parts/part.h"
#include "framework/engine/blocks/registered_block.h"

void SlotSnapshot::take(const RegisteredBlock& block) {
    bySlot_.clear();
    gaps_.clear();
    // One allocation per block: a bank load takes a snapshot of every block.
    bySlot_.reserve(static_cast<size_t>(std::max(block.count, 0)));
    for (int i = 0; i < block.count; ++i) {
        if (const Part_c* part = block.member(i)) {
            bySlot_.emplace_back(part->getProgramSlot(), i);
        } else {
            gaps_.push_back(i);
        }
    }
    std::sort(bySlot_.begin(), bySlot_.end());
    taken_ = true;
}

SlotSnapshot::Range SlotSnapshot::onSlot(int slot) const {
    const auto first =
        std::lower_bound(bySlot_.begin(), bySlot_.end(), std::make_pair(slot, INT_MIN));
    auto end = first;
    while (end != bySlot_.end() && end->first == slot) ++end;
    return {static_cast<size_t>(first - bySlot_.begin()),
            static_cast<size_t>(end - bySlot_.begin())};
}

bool SlotSnapshot::next(const RegisteredBlock& block, int slot, int* cursor, Part_c** out) const {
    const int from = *cursor;
    if (from < 0 || from >= block.count) return false;
    // The scan stops at the first null member from the cursor on.
    const auto gap = std::lower_bound(gaps_.begin(), gaps_.end(), from);
    const int stop = gap != gaps_.end() ? *gap : block.count;
    const auto found = std::lower_bound(bySlot_.begin(), bySlot_.end(), std::make_pair(slot, from));
    if (found != bySlot_.end() && found->first == slot && found->second < stop) {
        *out = block.member(found->second);
        *cursor = found->second + 1;
        return true;
    }
    *cursor = stop;
    return false;
}
