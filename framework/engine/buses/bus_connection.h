// BusConnection: one patch-bay connection. It names a registered block and
// the main and second output bus its members write into; a conditional one
// holds only for a range of program slots and, with a selector, only while a
// parameter of the selector part has a given value in that slot.
#pragma once

#include <cstdint>

class InBuffer2_c;
class Part_c;

struct BusConnection {
    const char* name = nullptr;  // the audio graph's module name; not owned
    int16_t blockIndex = -1;
    InBuffer2_c* mainBus = nullptr;  // not owned
    InBuffer2_c* auxBus = nullptr;   // not owned
    int16_t firstSlot = -1;          // -1 and -1: no range
    int16_t lastSlot = -1;
    Part_c* selectorPart = nullptr;  // set whenever selectorParameter is not -1
    int16_t selectorParameter = -1;  // -1: no selector
    int16_t selectorValue = -1;

    // The selector matches in the slot (or there is none) and the slot lies
    // in the range (or there is none).
    bool holdsFor(int slot) const;
    bool inRange(int slot) const {
        return firstSlot == -1 || (firstSlot <= slot && slot <= lastSlot);
    }
    // Same block, main bus and selector, and overlapping slot ranges; the name
    // and the second bus are not compared.
    bool duplicates(const BusConnection& other) const;
};

// Tests the selectors of a run of connections for one program slot. Entries
// made for one target usually share their selector part and parameter, so
// each selector value is read once while it stays the same.
class SelectorReader {
public:
    explicit SelectorReader(int slot) : slot_(slot) {}
    bool matches(const BusConnection& c);

private:
    int slot_;
    const Part_c* part_ = nullptr;
    int parameter_ = -1;
    int value_ = 0;
};
