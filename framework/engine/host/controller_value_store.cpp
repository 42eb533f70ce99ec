// ControllerValueStore: keeping one value per parameter, the watches that
// let a write elsewhere void a value, and the bookkeeping of a pass of
// applyInOrder.
#include "framework/engine/host/controller_value_store.h"

#include <algorithm>

#include "framework/base/params/parameter.h"

// A parameter's address leaves its lowest bit free for the mark.
static_assert(alignof(Parameter_c) > 1);

namespace {

// Arrivals are counted in a wrapping 32-bit count.
bool arrivedAfter(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) > 0;
}

}  // namespace

ControllerValueStore::ControllerValueStore() {
    for (auto& word : watchWords_) word.store(0);
}

void ControllerValueStore::keep(const KeptControllerValue& value) {
    keepWatched(value, -1);
}

void ControllerValueStore::keepWatched(const KeptControllerValue& value, int watch) {
    const int earlier = indexOf(value.target);
    if (earlier >= 0) {
        const KeptControllerValue& record = values_[earlier];
        if (arrivedAfter(record.arrival, value.arrival)) {
            releaseWatch(watch);
            return;
        }
        const KeptControllerValue kept = followingOn(record, watches_[earlier], value);
        // The later record takes the earlier one's watch, cleared: a write
        // elsewhere that voided the earlier record began before this value.
        if (watch < 0) {
            watch = watches_[earlier];
            rearmWatch(watch, value.target);
        } else {
            releaseWatch(watches_[earlier]);
        }
        removeAt(earlier);
        append(kept, watch);
        return;
    }
    if (count_ == kCapacity) {
        releaseWatch(watches_[0]);
        removeAt(0);
        findGuardsAgain();
        dropped_.fetch_add(1);
    }
    if (watch < 0) watch = takeWatch(value.target);
    append(value, watch);
}

// Steps alone add to the record while it stands; a value replaces it, as
// do steps that find it void or kept before a replacement of what they
// write (which they count in their own record).
KeptControllerValue ControllerValueStore::followingOn(const KeptControllerValue& record,
                                                      int recordWatch,
                                                      const KeptControllerValue& value) const {
    const bool stepsAlone = !value.hasValue && value.steps.any;
    if (!stepsAlone || writtenElsewhere(recordWatch) || record.keptIn != value.keptIn) return value;
    KeptControllerValue kept = value;
    kept.hasValue = record.hasValue;
    kept.value = record.value;
    kept.steps = record.steps;
    kept.steps.add(value.steps);
    return kept;
}

void ControllerValueStore::append(const KeptControllerValue& value, int watch) {
    values_[count_] = value;
    watches_[count_] = watch;
    ++count_;
    noteGuard(value.guard);
}

bool ControllerValueStore::waitsFor(const Lock_c* guard) const {
    if (!manyGuards_) {
        const auto end = guards_.begin() + guardCount_;
        return std::find(guards_.begin(), end, guard) != end;
    }
    return holds(guard);
}

const KeptControllerValue* ControllerValueStore::find(const Parameter_c* target) const {
    const int i = indexOf(target);
    return i >= 0 ? &values_[i] : nullptr;
}

void ControllerValueStore::clear() {
    for (int i = 0; i < count_; ++i) releaseWatch(watches_[i]);
    count_ = 0;
    guardCount_ = 0;
    manyGuards_ = false;
}

// Only a value that is not yet marked is marked: a watch freed and taken
// again for another target meanwhile is left alone.
void ControllerValueStore::noteWriteElsewhere(const Parameter_c* target) {
    if (target == nullptr || !watching()) return;
    const auto key = reinterpret_cast<uintptr_t>(target);
    const int end = std::min(watchEnd_.load(), kWatchCount);
    for (int w = 0; w < end; ++w) {
        uintptr_t expected = key;
        if (watchWords_[w].load() == key)
            watchWords_[w].compare_exchange_strong(expected, key | kWrittenMark);
    }
}

// The values kept move aside to be tried; those that wait again, and those
// kept meanwhile, fill the store anew.
int ControllerValueStore::beginPass() {
    const int count = count_;
    std::copy_n(values_.begin(), count, trying_.begin());
    std::copy_n(watches_.begin(), count, tryingWatches_.begin());
    count_ = 0;
    guardCount_ = 0;
    manyGuards_ = false;
    return count;
}

int ControllerValueStore::indexOf(const Parameter_c* target) const {
    for (int i = 0; i < count_; ++i) {
        if (values_[i].target == target) return i;
    }
    return -1;
}

void ControllerValueStore::removeAt(int i) {
    std::copy(values_.begin() + i + 1, values_.begin() + count_, values_.begin() + i);
    std::copy(watches_.begin() + i + 1, watches_.begin() + count_, watches_.begin() + i);
    --count_;
}

// The lowest free watch, so that a write elsewhere looks through few.
int ControllerValueStore::takeWatch(const Parameter_c* target) {
    for (int w = 0; w < kWatchCount; ++w) {
        if (watchWords_[w].load() != 0) continue;
        watchWords_[w].store(reinterpret_cast<uintptr_t>(target));
        watchesInUse_.fetch_add(1);
        if (w >= watchEnd_.load()) watchEnd_.store(w + 1);
        return w;
    }
    return -1;
}

void ControllerValueStore::rearmWatch(int watch, const Parameter_c* target) {
    if (watch >= 0) watchWords_[watch].store(reinterpret_cast<uintptr_t>(target));
}

void ControllerValueStore::releaseWatch(int watch) {
    if (watch < 0) return;
    watchWords_[watch].store(0);
    if (watchesInUse_.fetch_sub(1) == 1) watchEnd_.store(0);
}

bool ControllerValueStore::writtenElsewhere(int watch) const {
    return watch >= 0 && (watchWords_[watch].load() & kWrittenMark) != 0;
}

void ControllerValueStore::noteGuard(const Lock_c* guard) {
    if (manyGuards_ || waitsFor(guard)) return;
    if (guardCount_ == kGuardCapacity) {
        manyGuards_ = true;
        return;
    }
    guards_[guardCount_++] = guard;
}

// After a value was dropped to make room, its guard may wait no more.
void ControllerValueStore::findGuardsAgain() {
    guardCount_ = 0;
    manyGuards_ = false;
    for (int i = 0; i < count_; ++i) noteGuard(values_[i].guard);
}

bool ControllerValueStore::holds(const Lock_c* guard) const {
    for (int i = 0; i < count_; ++i) {
        if (values_[i].guard == guard) return true;
    }
    return false;
}
