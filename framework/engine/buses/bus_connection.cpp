// When a patch-bay connection applies, and when two are the same.
#include "framework/engine/buses/bus_connection.h"

#include "framework/base/parts/part.h"

bool BusConnection::holdsFor(int slot) const {
    const bool selected = selectorParameter == -1 ||
                          (selectorPart != nullptr &&
                           selectorPart->getValue(slot, selectorParameter) == selectorValue);
    const bool inRange = firstSlot == -1 || (firstSlot <= slot && slot <= lastSlot);
    return selected && inRange;
}

bool BusConnection::duplicates(const BusConnection& other) const {
    return blockIndex == other.blockIndex && mainBus == other.mainBus &&
           firstSlot <= other.lastSlot && other.firstSlot <= lastSlot &&
           selectorPart == other.selectorPart && selectorParameter == other.selectorParameter &&
           selectorValue == other.selectorValue;
}
