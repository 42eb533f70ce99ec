// SlotWriteMarks: finding a parameter's slot by its address in the rows, and
// its bit among the slot's words.
#include "framework/base/params/slot_write_marks.h"

#include <new>

#include "framework/base/params/parameter.h"

namespace {

// Cleared: a slot starts with no mark of its own and its generation 0, so
// the first markAll() marks it whole.
template <typename T>
std::unique_ptr<std::atomic<T>[]> allocateMarks(int64_t count) {
    return std::unique_ptr<std::atomic<T>[]>(new (std::nothrow)
                                                 std::atomic<T>[static_cast<size_t>(count)]());
}

}  // namespace

SlotWriteMarks::SlotWriteMarks(const Parameter_c* first, int slots, int perSlot)
    : first_(reinterpret_cast<uintptr_t>(first)),
      slots_(slots > 0 && perSlot > 0 ? slots : 0),
      perSlot_(perSlot > 0 ? perSlot : 0),
      wordsPerSlot_((perSlot_ + kWordBits - 1) / kWordBits) {
    // Each slot gets one whole-slot byte, wordsPerSlot_ words of parameter bits (40 parameters
    // take 2 words) and one generation. If any allocation fails, slots_ drops to 0: indexOf then
    // finds nothing, and every takeWritten resets its whole slot.
    marks_ = allocateMarks<uint8_t>(slots_);
    written_ = allocateMarks<Word>(slots_ * wordsPerSlot_);
    takenGeneration_ = allocateMarks<uint32_t>(slots_);
    if (!marks_ || !written_ || !takenGeneration_) slots_ = 0;
}

int64_t SlotWriteMarks::slotOf(const Parameter_c* parameter) const {
    const int64_t p = indexOf(parameter);
    return p < 0 ? -1 : p / perSlot_;
}

int64_t SlotWriteMarks::indexOf(const Parameter_c* parameter) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(parameter);
    if (at < first_ || perSlot_ <= 0) return -1;
    // The byte distance is divided by the parameter size. Only addresses inside the slots_ times
    // perSlot_ parameters of the rows give an index.
    const auto index = static_cast<int64_t>((at - first_) / sizeof(Parameter_c));
    return index < slots_ * perSlot_ ? index : -1;
}

void SlotWriteMarks::mark(const Parameter_c* parameter) {
    const int64_t index = indexOf(parameter);
    if (index < 0) return;
    const int64_t slot = index / perSlot_;
    const int64_t bit = index % perSlot_;
    // For example, with 40 per slot, index 77 is slot 1, bit 37, which is bit 5 of that slot's
    // second word.
    written_[slot * wordsPerSlot_ + bit / kWordBits].fetch_or(Word{1} << (bit % kWordBits),
                                                              std::memory_order_relaxed);
    marks_[slot].store(1, std::memory_order_relaxed);
}

void SlotWriteMarks::markAll() {
    // Skips 0, which every slot starts at, should the counter ever wrap.
    if (wholeGeneration_.fetch_add(1, std::memory_order_relaxed) + 1 == 0) markAll();
}

bool SlotWriteMarks::takeWholeSlot(int64_t slot) {
    const uint32_t whole = wholeGeneration_.load(std::memory_order_relaxed);
    // A slot already taken at this generation is not whole again until the next markAll(). Its own
    // marks are cleared, since the whole reset covers them.
    if (takenGeneration_[slot].load(std::memory_order_relaxed) == whole) return false;
    takenGeneration_[slot].store(whole, std::memory_order_relaxed);
    marks_[slot].store(0, std::memory_order_relaxed);
    for (int64_t w = 0; w < wordsPerSlot_; ++w) {
        written_[slot * wordsPerSlot_ + w].store(0, std::memory_order_relaxed);
    }
    return true;
}

// The flag is only set here, and takeWritten checks it before the slot's own marks.
void SlotWriteMarks::lend() {
    lent_.store(true, std::memory_order_relaxed);
}

SlotWriteMarks::Word SlotWriteMarks::takeWord(int64_t slot, int64_t word) {
    std::atomic<Word>& bits = written_[slot * wordsPerSlot_ + word];
    // The plain load first spares a read-modify-write on a word with no bits set.
    return bits.load(std::memory_order_relaxed) != 0 ? bits.exchange(0, std::memory_order_relaxed)
                                                     : 0;
}
