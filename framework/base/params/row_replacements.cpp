// RowReplacements: one count per slot beside one for all slots, so that a
// whole set's reset costs one step, not one per slot.
#include "framework/base/params/row_replacements.h"

#include <algorithm>
#include <new>

RowReplacements::RowReplacements(int slots) : slots_(slots > 0 ? slots : 0) {
    counts_.reset(new (std::nothrow) std::atomic<unsigned>[static_cast<size_t>(slots_)]());
    if (!counts_) slots_ = 0;
}

void RowReplacements::replaced(int64_t first, int64_t end) {
    for (int64_t s = std::max<int64_t>(first, 0); s < std::min(end, slots_); ++s)
        counts_[s].fetch_add(1);
}

unsigned RowReplacements::of(int slot) const {
    const unsigned own = slot >= 0 && slot < slots_ ? counts_[slot].load() : 0;
    return own + all_.load();
}
