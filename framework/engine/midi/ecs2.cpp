// ECS2_c: the parameter table of the controller assignments, entries in
// their value form, decoding and matching of controller messages, and the two
// range mappings between controller values and parameter values.
#include "framework/engine/midi/ecs2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

// The standard MIDI controller numbers for data increment, data decrement and the NRPN number's
// high and low bytes; decode gives these four their own meaning.
constexpr int kDataIncrement = 96;
constexpr int kDataDecrement = 97;
constexpr int kNumberMsb = 99;
constexpr int kNumberLsb = 98;
// The top controller value; "Max CC" is also stored as its complement against it.
constexpr int kTop = 127;
constexpr int kMaxRangeValue = 1000;  // "Min Par" and "Max Par": 0..100.0 %
// The bound of the key and "EditIdx" rows; accelerationOf also caps the time since the last step
// at it.
constexpr int kLargest = 999999999;

constexpr ParameterRow kGlobalRows[ECS2_c::kGlobalParameters] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("On/Off", 0),
    listRow("Mode", "", 0, 6, 9, 0,
            "Off      Learn    Clear    Clear AllLoad     Save     Rest.Fact"),
    numberRow("Active Group", "", 1, 5, 0, 1),
    numberRow("Glo Reserved1", "", 0, 1, 0, 0),
    onOffRow("Glo Reserved Sw0", 0),
    onOffRow("Glo Reserved Sw1", 0),
};

// The eleven fields of one entry, in the order the field indices used with parameterOf name them.
// "Max CC" defaults to 0 because it is stored as 127 minus the real top, so a fresh entry reads
// back as 0..127.
constexpr ParameterRow kEntryRows[ECS2_c::kEntryParameters] = {
    numberRow("CCIdx", "", 0, kLargest, 0, 0),
    numberRow("EditIdx", "", -kLargest, kLargest, 0, 0),
    numberRow("Min Par", "", 0, kMaxRangeValue, 1, 0),
    numberRow("Max Par", "", 0, kMaxRangeValue, 1, kMaxRangeValue),
    numberRow("Ins Idx", "", 0, 1024, 0, 0),
    numberRow("MIDI Ch", "", 0, 15, 0, 0),
    numberRow("Curve", "", -9, 9, 0, 0),
    listRow("Mode", "", 0, 4, 10, 0, "Unused    Normal    Relative ARelative BRelative C"),
    numberRow("Min CC", "", 0, kTop, 0, 0),
    numberRow("Max CC", "", 0, kTop, 0, 0),
    numberRow("Group", "", 0, 5, 0, 0),
};

}  // namespace

// clearAll runs even without a parameter set: setAssignment then writes nothing, but forgetState
// still resets the step, NRPN and learn state.
ECS2_c::ECS2_c(Synth* synth, const char* prefix) {
    if (synth != nullptr && prefix != nullptr) {
        valueName_ = std::string(prefix) + kValueSuffix;
        synth_ = synth;
    }
    clearAll();
}

// The table is the global rows followed by one copy of the entry rows for each entry.
void ECS2_c::defineSingleSlotParameters(ParaSet_c** shared) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (paraSet != nullptr) paraSet->setBlockOrder(0);
    if (set == nullptr) return;
    std::vector<ParameterRow> rows(kGlobalRows, kGlobalRows + kGlobalParameters);
    for (int i = 0; i < kEntries; ++i) {
        rows.insert(rows.end(), kEntryRows, kEntryRows + kEntryParameters);
    }
    defineParameterSet(set, rows.data(), kParameterCount);
}

// A part without program parameters reads 0, which cannot be told apart from a stored 0.
int ECS2_c::entryValue(int entry, int field) const {
    const Parameter_c* row = getProgramParameters(0);
    return row != nullptr ? row[parameterOf(entry, field)].getValue() : 0;
}

void ECS2_c::setEntryValue(int entry, int field, int value) {
    if (paraSet != nullptr) paraSet->setValue(0, parameterOf(entry, field), value);
}

int ECS2_c::globalValue(int param) const {
    const Parameter_c* row = getProgramParameters(0);
    return row != nullptr ? row[param].getValue() : 0;
}

void ECS2_c::setQuietly(int param, int value) {
    if (paraSet != nullptr) paraSet->setValue(0, param, value);
}

// Turns the stored complement back into the real top: a stored 0 gives 127, a stored 27 gives 100.
// The two range ends are read normalised, not as the 0..1000 row values.
bool ECS2_c::getAssignment(int entry, ControllerAssignment* out) const {
    const Parameter_c* row = getProgramParameters(0);
    if (out == nullptr || entry < 0 || entry >= kEntries || row == nullptr) return false;
    const Parameter_c* e = row + parameterOf(entry, 0);
    out->key = e[kKey].getValue();
    out->parameterId = e[kEditIdx].getValue();
    out->minimum = e[kMinPar].getNormalized();
    out->maximum = e[kMaxPar].getNormalized();
    out->minController = e[kMinCC].getValue();
    out->maxController = kTop - e[kMaxCC].getValue();
    out->part = e[kInsIdx].getValue();
    out->channel = e[kChannel].getValue();
    out->curve = e[kCurve].getValue();
    out->mode = e[kEntryMode].getValue();
    out->group = e[kGroup].getValue();
    return true;
}

// The inverse of getAssignment: it stores the complement of maxController and writes the range
// ends normalised. It does nothing for an entry out of range or without a parameter set.
void ECS2_c::setAssignment(int entry, const ControllerAssignment& a) {
    if (entry < 0 || entry >= kEntries || paraSet == nullptr) return;
    setEntryValue(entry, kKey, a.key);
    setEntryValue(entry, kEditIdx, a.parameterId);
    paraSet->setNormalized(0, parameterOf(entry, kMinPar), a.minimum);
    paraSet->setNormalized(0, parameterOf(entry, kMaxPar), a.maximum);
    setEntryValue(entry, kMinCC, a.minController);
    setEntryValue(entry, kMaxCC, kTop - a.maxController);
    setEntryValue(entry, kInsIdx, a.part);
    setEntryValue(entry, kChannel, a.channel);
    setEntryValue(entry, kCurve, a.curve);
    setEntryValue(entry, kEntryMode, a.mode);
    setEntryValue(entry, kGroup, a.group);
}

// Every entry takes the default record, whose mode is kUnused, so each slot counts as free.
void ECS2_c::clearAll() {
    const ControllerAssignment empty;
    for (int i = 0; i < kEntries; ++i) setAssignment(i, empty);
    forgetState();
}

void ECS2_c::forgetState() {
    lastStepId_.store(-1);
    lastStepPart_.store(-1);
    lastStepTime_.store(0);
    selectedNumber_.store(0);
    numberSelected_.store(false);
    clearFlag_ = false;
    learnOn_.store(false);
    learnTarget_.store(-1);
}

// Unlike clearAll, it leaves the step and NRPN state as it is.
void ECS2_c::restoreFactory() {
    for (int i = 0; i < kEntries; ++i) setAssignment(i, factory_[i]);
}

// Data increment and decrement step the selected NRPN number, or without one
// the number their value names; 99 and 98 only select.
ECS2_c::Decoded ECS2_c::decode(int controller, int value) {
    // The kind keeps the Decoded default for 99 and 98, which nextMatch treats as Selection.
    Decoded d;
    const int number = selectedNumber_.load(std::memory_order_relaxed);
    if (controller == kDataIncrement || controller == kDataDecrement) {
        d.kind =
            controller == kDataIncrement ? ControllerKind::Increment : ControllerKind::Decrement;
        if (numberSelected_.load(std::memory_order_relaxed)) {
            d.key = number;
        } else {
            d.key = value;
            selectedNumber_.store(value, std::memory_order_relaxed);
        }
    } else if (controller == kNumberMsb || controller == kNumberLsb) {
        // The new byte replaces only its half of the selected number. After 99 with value 1 and 98
        // with value 5, the number is 1*128+5 = 133. An ordinary controller stores its own number
        // here too, so after CC 7, a 99 with value 2 gives 2*128+7 = 263.
        const int msb = controller == kNumberMsb ? value : number >> 7;
        const int lsb = controller == kNumberLsb ? value : number & 0x7F;
        selectedNumber_.store(msb * 128 + lsb, std::memory_order_relaxed);
        numberSelected_.store(true, std::memory_order_relaxed);
    } else {
        d.kind = ControllerKind::Absolute;
        d.key = controller;
        selectedNumber_.store(controller, std::memory_order_relaxed);
    }
    return d;
}

// Steps 25 ms apart or closer to the same parameter accelerate fully, steps
// 500 ms apart or more not at all.
float ECS2_c::accelerationOf(int part, int parameterId, uint32_t nowMs) {
    // Unsigned subtraction gives the right gap even when the millisecond clock wraps. A gap of 0
    // counts as 1 ms.
    const uint32_t since = nowMs - lastStepTime_.load(std::memory_order_relaxed);
    const double t = since == 0 ? 1.0 : std::min<double>(since, kLargest);
    float a = 0.0f;
    if (lastStepId_.load(std::memory_order_relaxed) == parameterId &&
        lastStepPart_.load(std::memory_order_relaxed) == part) {
        // At 25 ms, (1-0.05)*1.0526316 is about 1. At 500 ms it is 0. At 100 ms it is
        // (0.25-0.05)*1.0526 = 0.21, and squaring gives about 0.044.
        const double x = std::clamp((25.0 / t - 0.05) * 1.0526316, 0.0, 1.0);
        a = static_cast<float>(x * x);
    }
    // The last step is recorded even when it did not accelerate, so the next step measures from
    // this one.
    lastStepId_.store(parameterId, std::memory_order_relaxed);
    lastStepPart_.store(part, std::memory_order_relaxed);
    lastStepTime_.store(nowMs, std::memory_order_relaxed);
    return a;
}

// It works as a resumable search: *position starts at -1, and each call continues after the entry
// it last returned. When nothing more matches, *position is set to kEntries. Each call decodes the
// message again, and each relative match records a step, so a second entry for another parameter
// sees the first one's step as its last.
bool ECS2_c::nextMatch(int channel, int controller, int value, int* position, ControllerMatch* out,
                       uint32_t nowMs) {
    const Parameter_c* row = getProgramParameters(0);
    if (position == nullptr || out == nullptr || row == nullptr) return false;
    const Decoded d = decode(controller, value);
    if (d.kind == ControllerKind::Selection) return false;
    const int activeGroup = row[kActiveGroup].getValue();
    for (int i = std::max(*position + 1, 0); i < kEntries; ++i) {
        const Parameter_c* e = row + parameterOf(i, 0);
        if (e[kEntryMode].getValue() == ControllerAssignment::kUnused ||
            e[kKey].getValue() != d.key || e[kChannel].getValue() != channel)
            continue;
        const int group = e[kGroup].getValue();
        // Group 0 entries always apply; any other group applies only while it is the "Active
        // Group".
        if (group != 0 && group != activeGroup) continue;
        const int id = e[kEditIdx].getValue();
        *position = i;
        out->part = e[kInsIdx].getValue();
        // A negative stored id marks a grouped entry; callers get its magnitude and the grouped
        // flag.
        out->parameterId = std::abs(id);
        out->grouped = id < 0;
        out->kind = d.kind;
        out->acceleration = d.kind == ControllerKind::Absolute
                                ? 0.0f
                                : accelerationOf(out->part, out->parameterId, nowMs);
        return true;
    }
    *position = kEntries;
    return false;
}

// An even count of controller values has no middle value: the upper half
// starts at k, so that 64 of 0..127 gives exactly the middle of the range.
float ECS2_c::controllerToValue(int entry, int controllerValue) const {
    ControllerAssignment a;
    if (!getAssignment(entry, &a)) return 0.0f;
    const int g = a.minController;
    const int h = a.maxController;
    const int m = std::min(g, h);
    const int top = std::max(g, h);
    const double sign = g > h ? -1.0 : 1.0;
    const int e = std::clamp(controllerValue, m, top);
    double position = 0.5;
    if (m != top) {
        // For 0..127, n is 128 and k is 64: value 64 maps to 0.5, 32 to 32/64*0.5 = 0.25, and 127
        // to 1. An odd count such as 0..100 maps linearly, e/100. A one-value range gives 0.5.
        const int n = top - m + 1;
        if (n % 2 == 0) {
            const int k = m + n / 2;
            position =
                e > k ? (double(e - k) / (top - k) + 1.0) * 0.5 : double(e - m) / (k - m) * 0.5;
        } else {
            position = double(e - m) / (top - m);
        }
    }
    position = std::clamp(std::clamp(position, 0.0, 1.0) * sign, 0.0, 1.0);
    return static_cast<float>(a.minimum + (a.maximum - a.minimum) * position);
}

int ECS2_c::valueToController(int entry, float value) const {
    ControllerAssignment a;
    if (!getAssignment(entry, &a)) return 0;
    const double lo = a.minimum;
    const double hi = a.maximum;
    const double x = std::clamp<double>(value, std::min(lo, hi), std::max(lo, hi));
    // A range whose two ends are equal maps every value to the top, f = 1.
    const double f = lo == hi ? 1.0 : std::clamp((x - lo) / (hi - lo), 0.0, 1.0);
    const int g = a.minController;
    const int h = a.maxController;
    int l = h - g;
    // The span is widened by one away from zero, so 0..127 gives l = 128 and c = 64, and a
    // one-value range gives l = -1.
    l = l > 0 ? l + 1 : l - 1;
    const int c = g + l / 2;
    int result = 0;
    // For 0..127: f = 0.5 gives int(64.25) = 64, f = 0.25 gives 32, and f = 1 gives 64+63 = 127.
    // In the odd case, 0..100 with f = 1 gives int(0.9961*101) = 100. A one-value range truncates
    // to g.
    if (l % 2 == 0) {
        result = f > 0.5 ? c + static_cast<int>(2.0 * (h - c) * (f - 0.5))
                         : g + static_cast<int>(l * f + 0.25);
    } else {
        result = g + static_cast<int>(0.9961 * l * f);
    }
    return std::clamp(result, std::min(g, h), std::max(g, h));
}

// n counts only active entries of this part and parameter, from 0, so the same key and parameter
// can be listed once per match. Grouped entries match too, because entryBelongsTo compares
// magnitudes.
bool ECS2_c::findAssignment(int part, int parameterId, int n, int* channel, int* key,
                            int* entry) const {
    int found = 0;
    for (int i = 0; i < kEntries; ++i) {
        if (entryValue(i, kEntryMode) == ControllerAssignment::kUnused ||
            !entryBelongsTo(i, part, parameterId))
            continue;
        if (found++ != n) continue;
        if (channel != nullptr) *channel = entryValue(i, kChannel);
        if (key != nullptr) *key = entryValue(i, kKey);
        if (entry != nullptr) *entry = i;
        return true;
    }
    return false;
}

// Unused entries give false, so a free slot's zeros are never reported as a target.
bool ECS2_c::getAssignmentTarget(int entry, int* channel, int* key, int* part,
                                 int* parameterId) const {
    ControllerAssignment a;
    if (!getAssignment(entry, &a) || !a.active()) return false;
    if (channel != nullptr) *channel = a.channel;
    if (key != nullptr) *key = a.key;
    if (part != nullptr) *part = a.part;
    if (parameterId != nullptr) *parameterId = std::abs(a.parameterId);
    return true;
}

// The mode is not checked here; callers filter out unused entries themselves.
bool ECS2_c::entryBelongsTo(int entry, int part, int parameterId) const {
    return entryValue(entry, kInsIdx) == part &&
           std::abs(entryValue(entry, kEditIdx)) == parameterId;
}
