// Synth: how a parameter index reaches a parameter. An index is split into
// the table entry (index mod stride) and the part (index div stride); the
// table entry names the owner part object, the parameter id and the program
// slot, shifted by a slot group's selector where the entry belongs to one.
// Here too: the reads of values, texts and descriptor data, and the settings
// the instrument makes once after open.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "platform/vst2/host_text.h"

namespace {
// A selector is itself resolved, but a selector of a selector no further: a
// table whose groups point at each other cannot recurse without end.
constexpr int kMaxSelectorDepth = 2;
}  // namespace

// The table entry is the index modulo the stride, and every part shares it: with a stride of 100,
// index 250 gives entry 50 (of part 2). A negative index or a stride of zero or less gives -1.
int Synth::entryOf(int index) const {
    if (index < 0 || counts_.parameterStride <= 0) return -1;
    return index % counts_.parameterStride;
}

// The index is checked against the table's real size, not against the counts, so a value past the
// table yields null instead of reading out of bounds.
const EPAS_c* Synth::entryAt(int index) const {
    if (index < 0 || index >= static_cast<int>(parameterTable_.size())) return nullptr;
    return &parameterTable_[index];
}

ParameterTarget Synth::findParameterMapping(int index) const {
    return resolveAt(index, 0);
}

// The index is clamped into the table only to pick the naming flag. An index outside the table
// takes the first or last entry's flag while the target stays unresolved. With an empty table the
// flag keeps its default.
ParameterTarget Synth::resolveParameterWithFlag(int index) const {
    ParameterTarget target = resolveAt(index, 0);
    const int last = static_cast<int>(parameterTable_.size()) - 1;
    if (last >= 0) target.namingFlag = parameterTable_[std::clamp(index, 0, last)].namingFlag;
    return target;
}

// An id shifted past the owner's parameters resolves to nothing rather than
// to whichever parameter the set would clamp it to.
ParameterTarget Synth::resolveAt(int index, int depth) const {
    // A default target means unresolved; each early return below hands it back unfilled.
    ParameterTarget target;
    const EPAS_c* entry = allocated_ ? entryAt(index) : nullptr;
    // The entry must carry this very index. A table position that holds some other index (or
    // nothing, before allocation) resolves to nothing.
    if (entry == nullptr || entry->index != index) return target;
    int part = entry->part;
    if (part == EPAS_c::kCurrentPart)
        part = std::clamp(currentPart_.load(), 0, counts_.partCount - 1);
    int64_t id = entry->parameterId;
    const int g = entry->slotGroup;
    // Group 0 and groups at or past kSlotGroups have no selector, nor does a group whose selector
    // is negative. A selector is resolved one level deeper, and once the depth reaches
    // kMaxSelectorDepth the base id is used unshifted.
    if (g >= 1 && g < kSlotGroups && slotGroupSelector_[g] >= 0 && depth < kMaxSelectorDepth) {
        const ParameterTarget selector = resolveAt(slotGroupSelector_[g], depth + 1);
        if (selector.resolved()) {
            // The shift is worked in 64 bits so a large stride times a large value cannot
            // overflow: stride 10, selector value 3 and base id 5 give id 35.
            id +=
                int64_t{slotGroupStride_[g]} * selector.owner->getValue(selector.part, selector.id);
        }
        // The end check runs even when the selector did not resolve. A negative end means the
        // group has no upper bound.
        if (slotGroupEnd_[g] >= 0 && id >= slotGroupEnd_[g]) return target;
    }
    const ParaSet_c* set = entry->owner != nullptr ? entry->owner->getParaSet() : nullptr;
    const int count = set != nullptr ? set->getParameterCount() : 0;
    // Without a parameter set only negative ids are refused. The count is then never tested, and
    // the target still resolves with that owner.
    if (id < 0 || (set != nullptr && id >= count)) return target;
    target.owner = entry->owner;
    target.id = static_cast<int>(id);
    target.part = part;
    return target;
}

Parameter_c* Synth::targetParameter(int index) const {
    const ParameterTarget t = findParameterMapping(index);
    return t.resolved() ? t.owner->getParameter(t.part, t.id) : nullptr;
}

// ---- reads ----

float Synth::getParameter(int32_t index) {
    // Before allocation, or outside the table, the host reads 0 without any resolution. The call
    // depth stays raised until return.
    if (!allocated_ || index < 0 || index >= counts_.parameterTableSize) return 0.0f;
    HostCallDepth depth(hostCallDepth_);
    const ParameterTarget t = resolveParameter(index);
    if (!t.resolved()) return 0.0f;
    // Entries that follow the current part read slot 0; all others read the part they name.
    const int slot = parameterTable_[index].part == EPAS_c::kCurrentPart ? 0 : t.part;
    return t.owner->getNormalized(slot, t.id);
}

float Synth::getNormalizedParameter(int index) const {
    const ParameterTarget t = findParameterMapping(index);
    return t.resolved() ? t.owner->getNormalized(t.part, t.id) : 0.0f;
}

float Synth::getNormalizedParameterDefault(int index) const {
    // This read and each descriptor read below give 0, 0.0f or null when the index does not
    // resolve to a parameter.
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->calcNormalizedOf(p->getDefault()) : 0.0f;
}

int Synth::getIntParameter(int index) const {
    const ParameterTarget t = findParameterMapping(index);
    return t.resolved() ? t.owner->getValue(t.part, t.id) : 0;
}

Parameter_c* Synth::getParameterObject(int index) const {
    return targetParameter(index);
}

int Synth::getParameterMin(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getMin() : 0;
}

int Synth::getParameterMax(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getMax() : 0;
}

int Synth::getParameterDefault(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getDefault() : 0;
}

float Synth::getParameterCurve(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getCurve() : 0.0f;
}

int Synth::getParameterDecimals(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getDecimals() : 0;
}

const char* Synth::getParameterItemText(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getItemText() : nullptr;
}

int Synth::getParameterKind(int index) const {
    const Parameter_c* p = targetParameter(index);
    return p != nullptr ? p->getKind() : 0;
}

float Synth::getParameterStep(int index, bool up) const {
    const ParameterTarget t = findParameterMapping(index);
    // The step is asked of the owner by id and direction (+1 or -1) alone; the part plays no role.
    return t.resolved() ? t.owner->getStep(t.id, up ? 1 : -1) : 0.0f;
}

void Synth::getStringParameter(int index, char* out, int length) {
    if (out == nullptr || length <= 0) return;
    // The buffer is emptied first, so an index that does not resolve leaves an empty string.
    out[0] = '\0';
    const ParameterTarget t = findParameterMapping(index);
    if (t.resolved()) t.owner->getText(t.part, t.id, out, length);
}

void Synth::readStringParameter(int index, std::string& out) {
    out.clear();
    const ParameterTarget t = findParameterMapping(index);
    if (t.resolved()) t.owner->getTextString(t.part, t.id, out);
}

int Synth::getParameterGroup(int index) const {
    const EPAS_c* entry = allocated_ ? entryAt(index) : nullptr;
    // The group number comes straight from the table entry at this index, without resolution: -1
    // before allocation or outside the table.
    return entry != nullptr ? entry->groupNumber : -1;
}

// ---- texts ----

void Synth::getParameterNameText(int index, char* out, int length) {
    if (out == nullptr || length <= 0) return;
    // A host may ask for names before the instrument opened, so opening is tried here. If it still
    // fails, a placeholder text is returned.
    if (!allocated_) open();
    if (!allocated_) {
        vst2::copyText(out, length, "uninitialized");
        return;
    }
    // With an empty table the buffer is left as the caller gave it.
    if (parameterTable_.empty()) return;
    HostCallDepth depth(hostCallDepth_);
    const int e = entryOf(index);
    // Names go by entry, so all parts share them. With 80 mapped entries and a table of 100, entry
    // 90 reads "hidden" and entry 120 reads "reserved".
    if (e >= 0 && e < counts_.mappedParameterCount) {
        vst2::copyText(out, length, parameterTable_[e].name.c_str());
    } else if (e >= 0 && e < counts_.parameterTableSize) {
        vst2::copyText(out, length, "hidden");
    } else {
        vst2::copyText(out, length, "reserved");
    }
}

void Synth::getParameterName(int32_t index, char* text) {
    getParameterNameText(index, text, kHostTextLength);
}

void Synth::getParameterLabel(int32_t index, char* label) {
    if (label == nullptr) return;
    if (!allocated_) open();
    if (!allocated_) {
        vst2::copyText(label, kHostTextLength, "---");
        return;
    }
    HostCallDepth depth(hostCallDepth_);
    const ParameterTarget t = resolveParameter(entryOf(index));
    if (!t.resolved()) {
        vst2::copyText(label, kHostTextLength, "-");
        return;
    }
    // The buffer starts zeroed, so a name the owner leaves unwritten is copied as an empty text.
    char name[Parameter_c::kNameLength] = {};
    t.owner->getName(t.part, t.id, name);
    vst2::copyText(label, kHostTextLength, name);
}

void Synth::getParameterDisplayText(int index, char* out, int length) {
    if (out == nullptr || length <= 0) return;
    if (!allocated_) open();
    if (!allocated_) {
        vst2::copyText(out, length, "---");
        return;
    }
    HostCallDepth depth(hostCallDepth_);
    const ParameterTarget t = resolveParameter(entryOf(index));
    if (!t.resolved()) {
        vst2::copyText(out, length, "-");
        return;
    }
    t.owner->getDisplayText(t.part, t.id, out, length);
}

void Synth::getParameterDisplay(int32_t index, char* text) {
    // The display text is cut to the shorter of the engine's and the host's limits.
    getParameterDisplayText(index, text, std::min(kDisplayTextLength, kHostTextLength));
}

bool Synth::beginEdit(int32_t index) {
    const int e = entryOf(index);
    // Only mapped entries are passed to the host; any other index returns false, and the host is
    // never told of the edit.
    return e >= 0 && e < counts_.mappedParameterCount && vst2::AudioEffectX::beginEdit(index);
}

bool Synth::endEdit(int32_t index) {
    const int e = entryOf(index);
    return e >= 0 && e < counts_.mappedParameterCount && vst2::AudioEffectX::endEdit(index);
}

// ---- what the instrument sets once ----

void Synth::setSlotGroup(int group, int selector, int stride, int end) {
    // Group 0 and groups outside the array are ignored, matching the range that resolution reads.
    if (group < 1 || group >= kSlotGroups) return;
    // A negative selector leaves the group unshifted; a negative end leaves its ids without an
    // upper bound.
    slotGroupSelector_[group] = selector;
    slotGroupStride_[group] = stride;
    slotGroupEnd_[group] = end;
}

void Synth::setLearnExcludedIndices(int first, int second) {
    learnExcluded_[0] = first;
    learnExcluded_[1] = second;
}

void Synth::setReservedWriteRange(int first, int end) {
    reservedWriteFirst_ = first;
    reservedWriteEnd_ = end;
}
