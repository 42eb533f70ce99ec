// ConnectionSlotIndex: the conditional connections of a patch bay by program
// slot, in list order. Applying a bank routes every sound's program, and each
// program holds for few of the hundreds of connections: routing a slot visits
// those whose range takes it and those without a range, not the whole list.
//
// Threads: entries are added while the plug-in opens (they allocate); the
// walks only read, on any thread, without locks or allocation.
#pragma once

#include <cstddef>
#include <vector>

class ConnectionSlotIndex {
public:
    // Entry `index` (above every one added before) holds for slots first ..
    // last, or for every slot when first is -1. An allocation that fails
    // leaves the index unusable: every walk then answers false.
    void add(int index, int firstSlot, int lastSlot);

    // Calls visit(index) in rising order for every entry that may hold for
    // the slot, until visit answers false. False, having visited nothing,
    // when the index cannot answer for the slot: the caller walks the list.
    template <typename Visit>
    bool forEachFor(int slot, Visit&& visit) const;

private:
    std::vector<int> unranged_;
    std::vector<std::vector<int>> bySlot_;
    bool usable_ = true;
};

template <typename Visit>
bool ConnectionSlotIndex::forEachFor(int slot, Visit&& visit) const {
    if (!usable_ || slot < 0) return false;
    const auto at = static_cast<size_t>(slot);
    const int* ranged = at < bySlot_.size() ? bySlot_[at].data() : nullptr;
    const size_t rangedCount = at < bySlot_.size() ? bySlot_[at].size() : 0;
    size_t r = 0;
    size_t u = 0;
    while (r < rangedCount || u < unranged_.size()) {
        const bool takeRanged =
            u >= unranged_.size() || (r < rangedCount && ranged[r] < unranged_[u]);
        if (!visit(takeRanged ? ranged[r++] : unranged_[u++])) break;
    }
    return true;
}
