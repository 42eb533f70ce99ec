// Filling a parameter-table entry from the instrument's definition call.
#include "framework/engine/params/epas.h"

#include <utility>

void EPAS_c::define(int entryIndex, const char* entryName, unsigned char naming, int partCode,
                    int group, Part_c* ownerPart, int id, unsigned char noAutomation, int number,
                    EPASCallback operation, int tag) {
    if (entryName == nullptr) return;
    index = entryIndex;
    // An empty name keeps the earlier name.
    if (entryName[0] != '\0') name = entryName;
    namingFlag = naming;
    slotGroup = group;
    owner = ownerPart;
    parameterId = id;
    notAutomatable = noAutomation;
    groupNumber = number;
    // Truncating remainder: -1 stays -1, 1000 + p gives p.
    part = partCode % kPartCodeStride;
    // Every code below 1000 selects its part, including -1 for the current part; 1000 + p does
    // not.
    selectsPart = partCode < kPartCodeStride;
    // operation is taken by value, so moving it hands over its captured state without a further
    // copy.
    callback = std::move(operation);
    callbackTag = tag;
}

bool EPAS_c::invoke(int entryIndex) const {
    if (!callback) return false;
    callback(entryIndex, owner, parameterId);
    return true;
}
