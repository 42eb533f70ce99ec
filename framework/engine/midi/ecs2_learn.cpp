// ECS2_c: controller learn: the parameter the user touched becomes the
// pending target, the next controller is stored as its entry, and "Clear"
// removes a touched parameter's entries instead.
#include <cstdint>

#include "framework/base/params/para_set.h"
#include "framework/engine/midi/ecs2.h"

namespace {
constexpr int kMaxTargetPart = 0x7FFF;
constexpr int kMaxTargetId = 0xFFFF;
}  // namespace

int ECS2_c::packTarget(int part, int parameterId) {
    if (part < 0 || part > kMaxTargetPart || parameterId < 0 || parameterId > kMaxTargetId)
        return -1;
    return part << 16 | parameterId;
}

bool ECS2_c::learnTarget(int* part, int* parameterId) const {
    const int32_t target = learnTarget_.load();
    if (target < 0) return false;
    if (part != nullptr) *part = target >> 16;
    if (parameterId != nullptr) *parameterId = target & kMaxTargetId;
    return true;
}

void ECS2_c::setLearnTarget(int part, int parameterId) {
    if (!learnOn_.load() || part < 0 || parameterId < 0) return;
    if (clearFlag_.load()) {
        removeAssignments(part, parameterId);
        return;
    }
    const int32_t target = packTarget(part, parameterId);
    if (target >= 0) learnTarget_.store(target);
}

// The target waits through NRPN number selections, so that a data increment
// after 99 and 98 learns the selected number.
void ECS2_c::learnController(int channel, int controller, int value) {
    int part = -1;
    int id = -1;
    const int32_t target = learnTarget_.load();
    if (!learnTarget(&part, &id) || !learnOn_.load() || channel < 0 || channel > 15 ||
        controller < 0 || paraSet == nullptr)
        return;
    const Decoded d = decode(controller, value);
    if (d.kind == ControllerKind::Selection) return;
    for (int i = 0; i < kEntries; ++i) {
        if (entryValue(i, kEntryMode) != ControllerAssignment::kUnused &&
            !entryBelongsTo(i, part, id))
            continue;
        setEntryValue(i, kKey, d.key);
        setEntryValue(i, kChannel, channel);
        setEntryValue(i, kEditIdx, learnNegative_.load() ? -id : id);
        setEntryValue(i, kInsIdx, part);
        setEntryValue(i, kEntryMode, ControllerAssignment::kNormal);
        setEntryValue(i, kGroup, 0);
        break;
    }
    // A newer target set meanwhile stays pending.
    int32_t expected = target;
    learnTarget_.compare_exchange_strong(expected, -1);
}

// The entry that moves into a freed place is examined too, so two entries of
// the parameter in a row both go. Free entries are left where they are: they
// hold no assignment to remove.
void ECS2_c::removeAssignments(int part, int parameterId) {
    if (!learnOn_.load() || paraSet == nullptr) return;
    int i = 0;
    while (i < kEntries) {
        if (entryValue(i, kEntryMode) == ControllerAssignment::kUnused ||
            !entryBelongsTo(i, part, parameterId)) {
            ++i;
            continue;
        }
        for (int j = i; j + 1 < kEntries; ++j) {
            for (int k = 0; k < kEntryParameters; ++k) setEntryValue(j, k, entryValue(j + 1, k));
        }
        setAssignment(kEntries - 1, ControllerAssignment{});
    }
}

bool ECS2_c::removePendingTarget(int part) {
    int id = -1;
    if (!learnTarget(nullptr, &id)) return false;
    removeAssignments(part, id);
    return true;
}
