// ParaSet_c: the rows of parameters, their shared descriptors, resets, the
// copy of the first row and the value operations by (slot, parameter).
#include "framework/base/params/para_set.h"

#include <new>

ParaSet_c::ParaSet_c(int partId, int programs, int parameters)
    : partId_(partId),
      parameterCount_(parameters > 0 ? parameters : 0),
      slotCount_(programs > 0 ? programs : 0),
      rowReplacements_(slotCount_) {
    // The product is taken in 64 bits: 70000 slots of 40000 parameters give 2.8e9, which is above
    // INT32_MAX and is refused.
    const int64_t total = static_cast<int64_t>(slotCount_) * parameterCount_;
    // A set that would not fit the 32-bit parameter index space is refused.
    if (total > 0 && total <= INT32_MAX) {
        // With nothrow, a failed allocation leaves a null pointer instead of throwing; valid_
        // below catches it.
        parameters_.reset(new (std::nothrow) Parameter_c[total]);
        descriptors_.reset(new (std::nothrow) ParameterDescriptor[parameterCount_]);
    }
    // buildSlotTable needs parameters_, so it must run after the allocation.
    buildSlotTable();
    if (parameters_) {
        writeMarks_.reset(new (std::nothrow)
                              SlotWriteMarks(parameters_.get(), slotCount_, parameterCount_));
    }
    // Every later operation checks valid_, so a set that failed to build answers with nulls, zeros
    // and no changes.
    valid_ = parameterCount_ > 0 && parameters_ && descriptors_ && slotTable_ && writeMarks_;
    if (!valid_) return;
    // Only the first row's parameters are linked to descriptors here; p stays below
    // parameterCount_.
    for (int p = 0; p < parameterCount_; ++p) {
        descriptors_[p].writeMarks = writeMarks_.get();
        parameters_[p].setDescriptor(&descriptors_[p]);
    }
}

void ParaSet_c::buildSlotTable() {
    if (!parameters_ || slotCount_ < 1) return;
    slotTable_.reset(new (std::nothrow) Parameter_c*[slotCount_]);
    if (!slotTable_) return;
    for (int s = 0; s < slotCount_; ++s) {
        // Row s starts at s * parameterCount_; the product is taken in 64 bits.
        slotTable_[s] = &parameters_[static_cast<int64_t>(s) * parameterCount_];
    }
}

void ParaSet_c::resetSlot(int slot) {
    // The 64-bit end keeps slot + 1 from overflowing when slot is INT_MAX.
    resetRange(slot, int64_t{slot} + 1);
}

void ParaSet_c::resetSlots(int first, int end) {
    resetRange(first, end);
}

void ParaSet_c::resetAllSlots() {
    resetRange(0, slotCount_);
}

void ParaSet_c::resetRange(int64_t first, int64_t end) {
    if (!valid_ || locked_) return;
    // Bounds are clamped. With first 2, end 5 and 4 slots, slots 2 and 3 are reset. With first 5
    // and end 3, f is 2 and e is 3, so only slot 2 is reset. With first 3 and end 0, f is -1 and
    // nothing happens.
    const int64_t f = first < 0 ? 0 : (first < end - 1 ? first : end - 1);
    int64_t e = f + 1;
    if (end > f) e = end < slotCount_ ? end : slotCount_;
    if (f < 0) return;
    // A range that covers every slot is reported as one whole-set replacement.
    if (f == 0 && e >= slotCount_) {
        rowReplacements_.replacedAll();
    } else {
        rowReplacements_.replaced(f, e);
    }
    for (int64_t s = f; s < e && s < slotCount_; ++s) {
        Parameter_c* row = slotTable_[s];
        // Each parameter index that writeMarks_ hands to the callback is reset to its default
        // within this row; the lambda captures the row pointer.
        writeMarks_->takeWritten(row, parameterCount_, [row](int p) { row[p].resetToDefault(); });
    }
}

void ParaSet_c::setBlockOrder(int order) {
    blockOrder_ = order;
}

// Copies row 0 into every other row, reports rows 1 to the end as replaced, marks everything and
// flags the set as defined. Unlike the resets, it does not check locked_.
void ParaSet_c::replicateFirstSlot() {
    if (!valid_) return;
    const Parameter_c* first = slotTable_[0];
    for (int s = 1; s < slotCount_; ++s) {
        Parameter_c* row = slotTable_[s];
        for (int p = 0; p < parameterCount_; ++p) row[p].copyUnmarkedFrom(first[p]);
    }
    rowReplacements_.replaced(1, slotCount_);
    writeMarks_->markAll();
    defined_ = true;
}

bool ParaSet_c::isDefined() const {
    return defined_;
}

bool ParaSet_c::isValidSlot(int n) const {
    return n >= 0 && n < slotCount_;
}

Parameter_c* ParaSet_c::getSlot(int n) {
    // Null for an invalid set or a slot outside 0 to slotCount_ - 1.
    return valid_ && isValidSlot(n) ? slotTable_[n] : nullptr;
}

const Parameter_c* ParaSet_c::getSlot(int n) const {
    return valid_ && isValidSlot(n) ? slotTable_[n] : nullptr;
}

const ParameterDescriptor* ParaSet_c::getDescriptor(int param) const {
    // The parameter index is clamped, not refused: -3 gives descriptor 0, and any index past the
    // end gives the last one.
    return valid_ ? &descriptors_[limitedParam(param)] : nullptr;
}

Parameter_c* ParaSet_c::parameterAt(int slot, int param) {
    Parameter_c* row = getSlot(slot);
    // The slot is checked strictly (null outside the range), but the parameter index is clamped.
    return row ? &row[limitedParam(param)] : nullptr;
}

const Parameter_c* ParaSet_c::parameterAt(int slot, int param) const {
    // The non-const version changes nothing, so it is reused through const_cast.
    return const_cast<ParaSet_c*>(this)->parameterAt(slot, param);
}

int ParaSet_c::limitedSlot(int slot) const {
    // When slotCount_ is 0, the slot first becomes -1 and then 0.
    if (slot >= slotCount_) slot = slotCount_ - 1;
    return slot < 0 ? 0 : slot;
}

int ParaSet_c::limitedParam(int param) const {
    if (param >= parameterCount_) param = parameterCount_ - 1;
    return param < 0 ? 0 : param;
}

void ParaSet_c::setNormalized(int slot, int param, float x) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setNormalized(x);
}

float ParaSet_c::getNormalized(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->getNormalized() : 0.0f;
}

void ParaSet_c::setValue(int slot, int param, int v) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setValue(v);
}

void ParaSet_c::setMaximum(int slot, int param, int max) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setMax(max);
}

void ParaSet_c::setMinimum(int slot, int param, int min) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setMin(min);
}

float ParaSet_c::getScaledValue(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->getScaledValue() : 0.0f;
}

int ParaSet_c::getValue(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->getValue() : 0;
}

void ParaSet_c::setOn(int slot, int param, bool on) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setOn(on);
}

bool ParaSet_c::isOn(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p && p->isOn();
}

float ParaSet_c::calcNormalized(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->calcNormalized() : 0.0f;
}

int ParaSet_c::findItem(int slot, int param, const char* text) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->findItem(text) : 0;
}

float ParaSet_c::getGain(int slot, int param) const {
    const Parameter_c* p = parameterAt(slot, param);
    return p ? p->getGain() : 0.0f;
}

void ParaSet_c::setText(int slot, int param, const char* text) {
    if (Parameter_c* p = parameterAt(slot, param)) p->setString(text);
}

void ParaSet_c::getText(int slot, int param, char* out, int length) const {
    // out is emptied first, so it holds an empty text when no parameter is found.
    if (out && length > 0) out[0] = '\0';
    if (const Parameter_c* p = parameterAt(slot, param)) p->getString(out, length);
}

void ParaSet_c::getTextString(int slot, int param, std::string& out) const {
    if (const Parameter_c* p = parameterAt(slot, param)) p->getTextString(out);
}

float ParaSet_c::getStep(int param, int direction) const {
    // Reads from slot 0, whatever slot the caller has in mind.
    const Parameter_c* p = parameterAt(0, param);
    return p ? p->getStep(direction) : 0.0f;
}

void ParaSet_c::getUnit(int slot, int param, char* out) const {
    // out must have room for Parameter_c::kNameLength characters; the same holds for getName.
    if (const Parameter_c* p = parameterAt(slot, param)) p->getUnit(out, Parameter_c::kNameLength);
}

void ParaSet_c::getDisplayText(int slot, int param, char* out, int length) {
    if (Parameter_c* p = parameterAt(slot, param)) p->getDisplayText(out, length);
}

void ParaSet_c::getName(int slot, int param, char* out) const {
    if (const Parameter_c* p = parameterAt(slot, param)) p->getName(out, Parameter_c::kNameLength);
}

void ParaSet_c::setLocked(bool locked) {
    // While locked, the reset operations do nothing; the value setters are not affected.
    locked_ = locked;
}
