// SlotWriteMarks: one mark per program slot of a parameter set and one per
// parameter, set by every write to that parameter and taken by the set's
// reset. A bank load resets every set of the instrument (hundreds of
// thousands of parameters), nearly all of them still at their defaults, and
// the sounds' programs then write a few of each slot again: the reset passes
// over the slots nobody wrote since their last reset, and in a slot written
// resets only the parameters written. A parameter finds its set's marks
// through its descriptor, so a write through a row pointer kept from earlier
// marks it as a write through the set does.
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

    // The parameter and its slot are marked; a parameter outside the rows
    // (a copy kept aside) marks nothing. Any thread: relaxed, without a lock.
    void mark(const Parameter_c* parameter);
    // Every slot: a shared descriptor changed, and with it every slot's
    // default. One counter step, not a pass over the marks: a set's
    // definers call it once per parameter they define.
    void markAll();
    // The slot's floats were handed out as a pointer, through which they may
    // change unseen: from now on every reset of this set resets every slot.
    void lend();
    // Calls reset(p), p rising, for each parameter of the slot starting at
    // `row` written since its last reset (every one of the `perSlot` of a
    // slot the marks do not know, or after a loan); the marks are cleared.
    template <typename Reset>
    void takeWritten(const Parameter_c* row, int perSlot, Reset&& reset);

private:
    using Word = uint32_t;
    static constexpr int kWordBits = 32;

    // The parameter's place in the rows (slot * perSlot + p), or -1.
    int64_t indexOf(const Parameter_c* parameter) const;
    int64_t slotOf(const Parameter_c* parameter) const;
    // One word of the marks of a known slot's parameters, one bit each,
    // cleared as taken.
    Word takeWord(int64_t slot, int64_t word);
    // Whether every parameter of the slot was marked by a markAll() it has
    // not yet been taken after; that slot's own marks are cleared as taken.
    bool takeWholeSlot(int64_t slot);

    uintptr_t first_;
    int64_t slots_;
    int64_t perSlot_;
    int64_t wordsPerSlot_;
    std::unique_ptr<std::atomic<uint8_t>[]> marks_;
    std::unique_ptr<std::atomic<Word>[]> written_;
    // markAll() steps `wholeGeneration_`; a slot whose `takenGeneration_`
    // differs has every parameter marked.
    std::unique_ptr<std::atomic<uint32_t>[]> takenGeneration_;
    std::atomic<uint32_t> wholeGeneration_{1};
    std::atomic<bool> lent_{false};
};

template <typename Reset>
void SlotWriteMarks::takeWritten(const Parameter_c* row, int perSlot, Reset&& reset) {
    const int64_t slot = slotOf(row);
    const bool whole = slot < 0 || lent_.load(std::memory_order_relaxed) || takeWholeSlot(slot);
    if (!whole) {
        const bool marked = marks_[slot].load(std::memory_order_relaxed) != 0 &&
                            marks_[slot].exchange(0, std::memory_order_relaxed) != 0;
        if (!marked) return;
    }
    for (int64_t w = 0; w * kWordBits < perSlot; ++w) {
        Word bits = whole ? ~Word{0} : takeWord(slot, w);
        while (bits != 0) {
            const int64_t p = w * kWordBits + __builtin_ctz(bits);
            if (p >= perSlot) break;
            reset(static_cast<int>(p));
            bits &= bits - 1;
        }
    }
}
