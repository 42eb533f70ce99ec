// ControllerValueStore: keeping a value, finding the values of a guard, and
// the bookkeeping of a pass of applyInOrder.
#include "framework/engine/host/controller_value_store.h"

#include <algorithm>

bool ControllerValueStore::keep(const KeptControllerValue& value) {
    if (count_ >= kCapacity) {
        refused_.fetch_add(1);
        return false;
    }
    values_[count_++] = value;
    noteGuard(value.guard);
    return true;
}

bool ControllerValueStore::waitsFor(const Lock_c* guard) const {
    if (!manyGuards_) {
        const auto end = guards_.begin() + guardCount_;
        return std::find(guards_.begin(), end, guard) != end;
    }
    return holdsAmong(0, waiting_, guard) || holdsAmong(unreadEnd_, count_, guard);
}

void ControllerValueStore::clear() {
    count_ = 0;
    guardCount_ = 0;
    manyGuards_ = false;
}

// The guards are found again from the values that wait once more.
void ControllerValueStore::startPass(int count) {
    waiting_ = 0;
    unreadEnd_ = count;
    guardCount_ = 0;
    manyGuards_ = false;
}

// The values waiting again take the front in their order; none still to be
// tried is overwritten, as at most as many wait as were tried.
void ControllerValueStore::waitAgain(const KeptControllerValue& value) {
    values_[waiting_++] = value;
    noteGuard(value.guard);
}

void ControllerValueStore::endPass() {
    for (int i = unreadEnd_; i < count_; ++i) values_[waiting_++] = values_[i];
    count_ = waiting_;
    waiting_ = 0;
    unreadEnd_ = 0;
}

void ControllerValueStore::noteGuard(const Lock_c* guard) {
    if (manyGuards_ || waitsFor(guard)) return;
    if (guardCount_ == kGuardCapacity) {
        manyGuards_ = true;
        return;
    }
    guards_[guardCount_++] = guard;
}

bool ControllerValueStore::holdsAmong(int first, int end, const Lock_c* guard) const {
    for (int i = first; i < end; ++i) {
        if (values_[i].guard == guard) return true;
    }
    return false;
}
