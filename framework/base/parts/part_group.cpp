// Forwarding of engine events from a part group to its children.
#include "framework/base/parts/part_group.h"

#include <algorithm>
#include <new>

#include "framework/base/data/safe_divide.h"
#include "framework/base/parts/part.h"

// Visits indices 0 to childCount - 1 in order and skips the null holes that setChild leaves below
// its highest index. While no table exists, childCount stays 0, so the missing table is never
// indexed.
template <typename F>
void PartGroup_c::forEachChild(bool activeOnly, F f) {
    for (int i = 0; i < childCount; ++i) {
        Part_c* child = children[i];
        if (child != nullptr && (!activeOnly || child->isActive())) f(*child);
    }
}

void PartGroup_c::setSampleRate(float rate) {
    sampleRate = rate;
    inverseSampleRate = safeDivide(1.0f, rate);
    // The group stores its own rate and inverse first; each child then gets the same rate.
    forEachChild(false, [rate](Part_c& child) { child.setSampleRate(rate); });
}

void PartGroup_c::suspend() {
    forEachChild(false, [](Part_c& child) { child.suspend(); });
}

void PartGroup_c::resume() {
    forEachChild(false, [](Part_c& child) { child.resume(); });
}

void PartGroup_c::resetToDefaults() {
    forEachChild(false, [](Part_c& child) { child.resetToDefaults(); });
}

void PartGroup_c::allParametersChanged(int programSlot) {
    // Each child's Part_c::parameterChanged with -1 calls allParametersChanged again, so the
    // notice reaches every level of nested children.
    forEachChild(false, [programSlot](Part_c& child) { child.parameterChanged(programSlot, -1); });
}

void PartGroup_c::noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) {
    // Capturing by reference is harmless here because each child's noteOn takes the note by value,
    // so no child can change what the next one receives.
    forEachChild(true,
                 [&](Part_c& child) { child.noteOn(programSlot, note, keepLevel, keepPhase); });
}

void PartGroup_c::noteOff(int programSlot, Note_c note) {
    forEachChild(true, [&](Part_c& child) { child.noteOff(programSlot, note); });
}

void PartGroup_c::damp() {
    forEachChild(true, [](Part_c& child) { child.damp(); });
}

void PartGroup_c::setChild(int index, Part_c* part) {
    // The nothrow allocation value-initialises the table, so every entry starts null. If it fails,
    // the check below leaves the group unchanged.
    if (children == nullptr) children.reset(new (std::nothrow) Part_c* [kMaxChildren] {});
    if (children == nullptr) return;
    // An out-of-range index is clamped rather than written outside the table. For example, index
    // 70 stores at 63 and makes childCount 64.
    const int i = std::clamp(index, 0, kMaxChildren - 1);
    children[i] = part;
    // The count never shrinks: setting index 5 and then index 2 leaves childCount at 6.
    childCount = std::max(childCount, i + 1);
}

Part_c* PartGroup_c::getChild(int index) const {
    if (children == nullptr) return nullptr;
    return children[std::clamp(index, 0, kMaxChildren - 1)];
}
