// SlotWriteMarks: one mark per program slot of a parameter set, set by every
// write to a parameter of that slot and taken by the set's reset. A bank load
// resets every set of the instrument (hundreds of thousands of parameters),
// nearly all of them still at their defaults: the reset passes over the slots
// nobody wrote since their last reset. A parameter finds its set's marks
// through its descriptor, so a write through a row pointer kept from earlier
// marks its slot as a write through the set does.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class Parameter_c;

class SlotWriteMarks {
public:
    // The rows of `slots` slots of `perSlot` parameters each, one after the
    // other from `first`. Every slot starts marked: what the definers wrote
    // is not yet known to be a reset's result.
    SlotWriteMarks(const Parameter_c* first, int slots, int perSlot);

    // The slot holding `parameter` is marked; a parameter outside the rows
    // (a copy kept aside) marks nothing. Any thread: a relaxed store.
    void mark(const Parameter_c* parameter);
    // Every slot: a shared descriptor changed, and with it every slot's default.
    void markAll();
    // The slot's floats were handed out as a pointer, through which they may
    // change unseen: from now on every reset of this set resets every slot.
    void lend();
    // Whether the slot starting at `row` needs a reset; its mark is cleared.
    bool take(const Parameter_c* row);

private:
    int64_t slotOf(const Parameter_c* parameter) const;

    uintptr_t first_;
    int64_t slots_;
    int64_t slotBytes_;
    std::unique_ptr<std::atomic<uint8_t>[]> marks_;
    std::atomic<bool> lent_{false};
};
