// ControllerValueStore: keeping a value and finding the values of a guard.
#include "framework/engine/host/controller_value_store.h"

bool ControllerValueStore::keep(const KeptControllerValue& value) {
    if (count_ >= kCapacity) return false;
    values_[count_++] = value;
    return true;
}

bool ControllerValueStore::waitsFor(const Lock_c* guard) const {
    return waitsAmongFirst(count_, guard);
}

bool ControllerValueStore::waitsAmongFirst(int count, const Lock_c* guard) const {
    for (int i = 0; i < count; ++i) {
        if (values_[i].guard == guard) return true;
    }
    return false;
}
