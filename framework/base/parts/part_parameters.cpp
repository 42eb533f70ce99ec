// The uniform parameter interface of a part: each operation forwards to the
// part's parameter set; writers then announce the change. A part without a set
// answers 0, null, false or an empty result and ignores writes.
#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/base/parts/part_engine.h"

// Unlike the group version, this resets every slot of this part's own set and does not forward to
// the children.
void Part_c::resetToDefaults() {
    if (paraSet != nullptr) paraSet->resetAllSlots();
}

void Part_c::resetProgramSlots(int first, int end) {
    if (paraSet == nullptr) return;
    // The children reset all of their slots through the group forwarding, while this part resets
    // only first to end.
    PartGroup_c::resetToDefaults();
    paraSet->resetSlots(first, end);
    // Announcements are limited to slots that exist. With 8 slots, first -2 and end 10 announce
    // slots 0 to 7.
    const int last = std::min(end, paraSet->getSlotCount());
    for (int s = std::max(first, 0); s < last; ++s) parameterChanged(s, -1);
}

void Part_c::defineParameters(ParaSet_c** /*shared*/, int /*programs*/) {}

void Part_c::defineSingleSlotParameters(ParaSet_c** /*shared*/) {}

int Part_c::getProgramDataSize(int slot) const {
    return paraSet != nullptr ? paraSet->getSlotDataSize(slot) : 0;
}

int Part_c::writeProgramData(int32_t* dst, int capacity, int slot) const {
    return paraSet != nullptr ? paraSet->writeSlot(dst, capacity, slot) : 0;
}

Parameter_c* Part_c::getProgramParameters(int slot) const {
    return paraSet != nullptr ? paraSet->getSlot(slot) : nullptr;
}

Parameter_c* Part_c::getParameter(int slot, int index) const {
    Parameter_c* row = getProgramParameters(slot);
    // A non-null row means paraSet is set, so its parameter count can be read. The index is
    // checked against that count before the pointer arithmetic.
    if (row == nullptr || index < 0 || index >= paraSet->getParameterCount()) return nullptr;
    return row + index;
}

void Part_c::setNormalized(int slot, int param, float x) {
    if (paraSet == nullptr) return;
    paraSet->setNormalized(slot, param, x);
    // The change is announced only after the set holds the new value, so the block members that
    // recalculate read it.
    parameterChanged(slot, param);
}

float Part_c::getNormalized(int slot, int param) const {
    return paraSet != nullptr ? paraSet->getNormalized(slot, param) : 0.0f;
}

void Part_c::setValue(int slot, int param, int v) {
    if (paraSet == nullptr) return;
    paraSet->setValue(slot, param, v);
    parameterChanged(slot, param);
}

void Part_c::setMaximum(int slot, int param, int max) {
    // Limit changes are written without any parameterChanged announcement, unlike the value
    // writers.
    if (paraSet != nullptr) paraSet->setMaximum(slot, param, max);
}

void Part_c::setMinimum(int slot, int param, int min) {
    if (paraSet != nullptr) paraSet->setMinimum(slot, param, min);
}

float Part_c::getScaledValue(int slot, int param) const {
    return paraSet != nullptr ? paraSet->getScaledValue(slot, param) : 0.0f;
}

int Part_c::getValue(int slot, int param) const {
    return paraSet != nullptr ? paraSet->getValue(slot, param) : 0;
}

bool Part_c::isOn(int slot, int param) const {
    return paraSet != nullptr && paraSet->isOn(slot, param);
}

void Part_c::setOn(int slot, int param, bool on) {
    if (paraSet == nullptr) return;
    paraSet->setOn(slot, param, on);
    parameterChanged(slot, param);
}

float Part_c::calcNormalized(int slot, int param) const {
    return paraSet != nullptr ? paraSet->calcNormalized(slot, param) : 0.0f;
}

int Part_c::findItem(int slot, int param, const char* text) const {
    return paraSet != nullptr ? paraSet->findItem(slot, param, text) : 0;
}

float Part_c::getGain(int slot, int param) const {
    return paraSet != nullptr ? paraSet->getGain(slot, param) : 0.0f;
}

void Part_c::setText(int slot, int param, const char* text) {
    if (paraSet == nullptr) return;
    paraSet->setText(slot, param, text);
    parameterChanged(slot, param);
}

void Part_c::getText(int slot, int param, char* out, int length) const {
    if (paraSet != nullptr) {
        paraSet->getText(slot, param, out, length);
    } else if (out != nullptr && length > 0) {
        out[0] = '\0';
    }
}

void Part_c::getTextString(int slot, int param, std::string& out) const {
    if (paraSet != nullptr) {
        paraSet->getTextString(slot, param, out);
    } else {
        out.clear();
    }
}

void Part_c::getUnit(int slot, int param, char* out) const {
    // Without a set, out is left exactly as the caller passed it.
    if (paraSet != nullptr) paraSet->getUnit(slot, param, out);
}

void Part_c::getDisplayText(int slot, int param, char* out, int length) {
    if (paraSet != nullptr) {
        paraSet->getDisplayText(slot, param, out, length);
    } else if (out != nullptr && length > 0) {
        out[0] = '\0';
    }
}

void Part_c::getName(int slot, int param, char* out) const {
    if (paraSet != nullptr) {
        paraSet->getName(slot, param, out);
    } else if (out != nullptr) {
        out[0] = '\0';
    }
}

float Part_c::getStep(int param, int direction) const {
    return paraSet != nullptr ? paraSet->getStep(param, direction) : 0.0f;
}

void Part_c::copyParameterTo(int slot, int filterParam, int param, Part_c* target,
                             int targetParam) {
    if (target == nullptr) return;
    // A copy happens when there is no filter (-1), the filter names this parameter, or param is
    // -1. For example, filterParam 3 with param 5 copies nothing. The target's setNormalized
    // announces the change on the target.
    if (filterParam == -1 || filterParam == param || param == -1) {
        target->setNormalized(slot, targetParam, getNormalized(slot, param));
    }
}

void Part_c::setParametersLocked(bool locked) {
    if (paraSet != nullptr) paraSet->setLocked(locked);
}

void Part_c::parameterChanged(int slot, int param) {
    // With -1, the children hear first. The engine is told only once the part is ready and has an
    // engine, so nothing before validate reaches the block.
    if (param == -1) allParametersChanged(slot);
    if (ready.load() && synth != nullptr) {
        synth->notifyBlockMembers(kParameterChanged, slot, this, param);
    }
}

void Part_c::setPairedParameters(const int* indices) {
    // Any earlier list is dropped first, so a null or empty list leaves paired null.
    paired.reset();
    if (indices == nullptr || *indices < 0) return;
    paired = std::make_unique<PairedParameters>();
    // Reading stops at the first negative entry: {2, 7, -1} keeps 2 and 7.
    for (const int* p = indices; *p >= 0; ++p) paired->indices.push_back(*p);
}

// Index i pairs with i + 1: both must be parameters of the set.
bool Part_c::pairedIndexUsable(int i) const {
    // With 10 parameters, index 9 fails because its partner 10 does not exist.
    return paraSet != nullptr && i >= 0 && i + 1 < paraSet->getParameterCount();
}

void Part_c::copyPairedParameters(int slot, bool forward) {
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr || paired == nullptr) return;
    for (int i : paired->indices) {
        if (!pairedIndexUsable(i)) continue;
        if (forward) {
            row[i + 1].setValue(row[i].getValue());
        } else {
            row[i].setValue(row[i + 1].getValue());
        }
    }
}

void Part_c::savePairedParameters(int slot, bool second) {
    const Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr || paired == nullptr) return;
    // The snapshot is rebuilt on each save with one entry per index. An unusable index stores 0 so
    // positions stay aligned with the index list.
    paired->snapshot.clear();
    for (int i : paired->indices) {
        paired->snapshot.push_back(pairedIndexUsable(i) ? row[i + (second ? 1 : 0)].getValue() : 0);
    }
}

void Part_c::restorePairedParameters(int slot, bool second) {
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr || paired == nullptr) return;
    const std::vector<int>& indices = paired->indices;
    // A list installed by setPairedParameters starts with an empty snapshot, so restoring does
    // nothing until a save matches the list length.
    if (paired->snapshot.size() != indices.size()) return;
    for (size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        // The second flag picks which member of each pair receives the saved value, mirroring
        // savePairedParameters.
        if (pairedIndexUsable(i)) row[i + (second ? 1 : 0)].setValue(paired->snapshot[k]);
    }
}
