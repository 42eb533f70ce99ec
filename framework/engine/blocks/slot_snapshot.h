// SlotSnapshot: the members of one registered block grouped by the program
// slot each played last, as they were when it was taken. A bank load walks
// every slot of every block (each sound's program reaches each module's
// block); from a snapshot each walk is a search instead of a scan of all the
// block's members. The walk answers exactly what the scan of the same members
// answers while no member changes its slot (see RegisteredBlocks).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

struct RegisteredBlock;
class Part_c;

class SlotSnapshot {
public:
    // Takes the block's members and their slots; allocates.
    void take(const RegisteredBlock& block);
    bool taken() const { return taken_; }

    // From *cursor on, the next member on slot, as the scan of the block finds
    // it: a null member ends the walk there, and the cursor ends where the
    // scan's would.
    bool next(const RegisteredBlock& block, int slot, int* cursor, Part_c** out) const;
    // Indices of the present members on slot, last first.
    template <typename Action>
    void forEachOnSlot(int slot, Action action) const {
        const Range range = onSlot(slot);
        for (size_t k = range.end; k > range.first; --k) action(bySlot_[k - 1].second);
    }

private:
    struct Range {
        size_t first;
        size_t end;
    };
    // Positions in bySlot_ of the members on slot.
    Range onSlot(int slot) const;

    bool taken_ = false;
    // (slot, member index) of every present member, in that order.
    std::vector<std::pair<int, int>> bySlot_;
    // Indices of the null members, ascending.
    std::vector<int> gaps_;
};
