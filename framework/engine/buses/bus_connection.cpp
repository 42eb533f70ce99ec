// When a patch-bay connection applies, and when two are the same.
#include "framework/engine/buses/bus_connection.h"

#include "framework/base/parts/part.h"

// A fresh reader per call means the selector value is always read anew.
bool BusConnection::holdsFor(int slot) const {
    SelectorReader selector(slot);
    return inRange(slot) && selector.matches(*this);
}

bool BusConnection::duplicates(const BusConnection& other) const {
    // Ranges overlap when each starts no later than the other ends: [0, 3] and [3, 5] duplicate,
    // while -1, -1 against [0, 3] does not, since 0 > -1.
    return blockIndex == other.blockIndex && mainBus == other.mainBus &&
           firstSlot <= other.lastSlot && other.firstSlot <= lastSlot &&
           selectorPart == other.selectorPart && selectorParameter == other.selectorParameter &&
           selectorValue == other.selectorValue;
}

bool SelectorReader::matches(const BusConnection& c) {
    if (c.selectorParameter == -1) return true;
    if (c.selectorPart == nullptr) return false;
    // The value is re-read only when part or parameter differ; part_ starts null, so value_'s
    // initial 0 is never used.
    if (c.selectorPart != part_ || c.selectorParameter != parameter_) {
        part_ = c.selectorPart;
        parameter_ = c.selectorParameter;
        value_ = part_->getValue(slot_, parameter_);
    }
    return value_ == c.selectorValue;
}
