// SlotWriteMarks: finding a parameter's slot by its address in the rows.
#include "framework/base/params/slot_write_marks.h"

#include <new>

#include "framework/base/params/parameter.h"

SlotWriteMarks::SlotWriteMarks(const Parameter_c* first, int slots, int perSlot)
    : first_(reinterpret_cast<uintptr_t>(first)),
      slots_(slots > 0 && perSlot > 0 ? slots : 0),
      slotBytes_(static_cast<int64_t>(perSlot) * static_cast<int64_t>(sizeof(Parameter_c))) {
    marks_.reset(new (std::nothrow) std::atomic<uint8_t>[static_cast<size_t>(slots_)]);
    if (!marks_) slots_ = 0;
    markAll();
}

int64_t SlotWriteMarks::slotOf(const Parameter_c* parameter) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(parameter);
    if (at < first_ || slotBytes_ <= 0) return -1;
    const auto slot = static_cast<int64_t>((at - first_) / static_cast<uint64_t>(slotBytes_));
    return slot < slots_ ? slot : -1;
}

void SlotWriteMarks::mark(const Parameter_c* parameter) {
    const int64_t slot = slotOf(parameter);
    if (slot >= 0) marks_[slot].store(1, std::memory_order_relaxed);
}

void SlotWriteMarks::markAll() {
    for (int64_t s = 0; s < slots_; ++s) marks_[s].store(1, std::memory_order_relaxed);
}

void SlotWriteMarks::lend() {
    lent_.store(true, std::memory_order_relaxed);
}

bool SlotWriteMarks::take(const Parameter_c* row) {
    const int64_t slot = slotOf(row);
    // A slot the marks do not know is reset, as before there were marks.
    if (slot < 0) return true;
    const bool marked = marks_[slot].load(std::memory_order_relaxed) != 0 &&
                        marks_[slot].exchange(0, std::memory_order_relaxed) != 0;
    return marked || lent_.load(std::memory_order_relaxed);
}
