// Parameter_c: the value, its cached forms (scaled, normalised, dB gain), the
// curve of the normalised mapping and the range changes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/slot_write_marks.h"

namespace {

// 2^(1/30): 30 steps of 0.2 dB (6 dB) double the gain.
constexpr float kGainPerStep = 1.0233738f;

// A curve this close to 0 counts as linear.
bool isCurved(float curve) {
    return curve > 0.01f || curve < -0.01f;
}

// base^exponent by repeated squaring in single precision: cheaper than a power
// function and the same on every machine.
float powerBySquaring(float base, uint32_t exponent) {
    // Each set bit of the exponent multiplies in the matching power of the base. Exponent 5
    // (binary 101) multiplies in base and base^4, giving base^5 after three rounds.
    float result = 1.0f;
    while (exponent != 0) {
        if (exponent & 1u) result *= base;
        base *= base;
        exponent >>= 1;
    }
    return result;
}

}  // namespace

float Parameter_c::normalizedOf(int v) const {
    const ParameterDescriptor& d = *descriptor_;
    float t = 0.0f;
    // The subtraction is done in 64 bits, so a range such as INT32_MIN..INT32_MAX cannot overflow.
    // An empty or inverted range leaves t at 0.
    if (d.min < d.max) {
        t = static_cast<float>(static_cast<int64_t>(v) - d.min) /
            static_cast<float>(static_cast<int64_t>(d.max) - d.min);
    }
    // This curve undoes the one setNormalized applies, so a stored position reads back the same.
    // The ends stay fixed: t 0 gives ln(1)/c = 0, and t 1 gives ln(e^c)/c = 1.
    if (isCurved(d.curve)) {
        const float c = d.curve;
        t = std::log(std::exp(c) * t - t + 1.0f) / c;
    }
    return t;
}

float Parameter_c::gainOf(int v) const {
    const ParameterDescriptor& d = *descriptor_;
    // Only a decibel parameter has a gain, and its minimum under the minus-infinity flag gives 0.
    if (d.kind != kKindDecibel) return 0.0f;
    if (v == d.min && d.flags.test(kFlagMinusInfinity)) return 0.0f;
    // The magnitude is taken in unsigned arithmetic, so INT32_MIN gives 2^31 steps without
    // overflow. A negative value uses the reciprocal: 30 gives about 2 and -30 about 0.5.
    const uint32_t steps = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    const float power = powerBySquaring(kGainPerStep, steps);
    return v < 0 ? 1.0f / power : power;
}

ParameterForms Parameter_c::formsOf(int v) const {
    ParameterForms forms;
    forms.normalized = normalizedOf(v);
    forms.scaled = safeDivide(static_cast<float>(v), static_cast<float>(descriptor_->decimalScale));
    forms.gain = gainOf(v);
    return forms;
}

// There is no range check here. setValue limits before calling it, and setNormalized keeps its
// result inside the range by construction.
void Parameter_c::setValueRaw(int v) {
    if (!descriptor_) return;
    storeValue(v);
    markWritten();
}

void Parameter_c::storeValue(int v) {
    // The value first, the cached fields after it: an audio-thread reader may
    // see the new value with old cached fields for the length of one write.
    value_ = v;
    const ParameterForms forms = formsOf(v);
    normalizedValue_ = forms.normalized;
    scaledValue_ = forms.scaled;
    gain_ = forms.gain;
}

void Parameter_c::markWritten() const {
    if (descriptor_ && descriptor_->writeMarks) descriptor_->writeMarks->mark(this);
}

namespace {

// The kept forms hold only while every field they were computed from still matches the descriptor.
// Any change of kind, range, default, scale, curve or the minus-infinity flag makes takeDefault
// compute them again.
bool keptFor(const DefaultForms& kept, const ParameterDescriptor& d) {
    return kept.kept && kept.kind == d.kind && kept.min == d.min && kept.max == d.max &&
           kept.defaultValue == d.defaultValue && kept.decimalScale == d.decimalScale &&
           kept.curve == d.curve && kept.minusInfinity == d.flags.test(kFlagMinusInfinity);
}

}  // namespace

void Parameter_c::keepDefaultForms() {
    ParameterDescriptor& d = *descriptor_;
    DefaultForms& kept = d.defaultForms;
    kept.kind = d.kind;
    kept.min = d.min;
    kept.max = d.max;
    kept.defaultValue = d.defaultValue;
    kept.decimalScale = d.decimalScale;
    kept.curve = d.curve;
    kept.minusInfinity = d.flags.test(kFlagMinusInfinity);
    kept.forms = formsOf(d.defaultValue);
    kept.kept = true;
    // A shared descriptor is every slot's: each slot's default changed.
    if (!ownsDescriptor_ && d.writeMarks) {
        d.writeMarks->markAll();
    } else {
        markWritten();
    }
}

void Parameter_c::startAtDefault() {
    keepDefaultForms();
    setValueRaw(descriptor_->defaultValue);
}

// Unlike setValueRaw this marks nothing, so a reset's own result never counts as a write in the
// slot marks.
void Parameter_c::takeDefault() {
    const ParameterDescriptor& d = *descriptor_;
    if (!keptFor(d.defaultForms, d)) {
        storeValue(d.defaultValue);
        return;
    }
    value_ = d.defaultValue;
    normalizedValue_ = d.defaultForms.forms.normalized;
    scaledValue_ = d.defaultForms.forms.scaled;
    gain_ = d.defaultForms.forms.gain;
}

int Parameter_c::limited(int v) const {
    if (v > descriptor_->max) v = descriptor_->max;
    if (v < descriptor_->min) v = descriptor_->min;
    return v;
}

void Parameter_c::setValue(int v) {
    if (!descriptor_) return;
    setValueRaw(limited(v));
}

void Parameter_c::setNormalized(float x) {
    if (!descriptor_) return;
    const ParameterDescriptor& d = *descriptor_;
    double position = x;
    if (!(position >= 0.0)) position = 0.0;  // NaN too
    if (position > 1.0) position = 1.0;
    if (isCurved(d.curve)) {
        const double c = d.curve;
        position = (std::exp(c * position) - 1.0) / (std::exp(c) - 1.0);
    }
    // Position is held to 0..1, so v lands in min..max without the limit setValue applies.
    int v = d.min;
    if (d.min < d.max) {
        // Truncation toward zero rounds down only for non-negative r, so negatives are shifted 0.2
        // lower. With min -10, max 10 and position 0, r is -9.9, then -10.1, which gives -10 and
        // not -9.
        double r = (static_cast<double>(d.max) - d.min) * position + 0.1 + d.min;
        if (r < 0.0) r -= 0.2;
        v = static_cast<int>(r);
    }
    setValueRaw(v);
}

void Parameter_c::setOn(bool on) {
    setValueRaw(on ? 1 : 0);
}

bool Parameter_c::isOn() const {
    return descriptor_ && value_ != 0;
}

bool Parameter_c::isInfinite() const {
    if (!descriptor_) return false;
    const ParameterDescriptor& d = *descriptor_;
    return (d.flags.test(kFlagInfinity) && value_ == d.max) ||
           (d.flags.test(kFlagMinusInfinity) && value_ == d.min);
}

float Parameter_c::calcNormalized() const {
    return calcNormalizedOf(value_);
}

float Parameter_c::calcNormalizedOf(int v) const {
    // An empty or inverted range answers the middle, where normalizedOf would answer 0.
    if (!descriptor_ || descriptor_->min >= descriptor_->max) return 0.5f;
    return normalizedOf(v);
}

float Parameter_c::getStep(int direction) const {
    if (!descriptor_) return 0.0f;
    const int min = descriptor_->min;
    const int next = min < INT32_MAX ? min + 1 : min;
    // This is the size of one step at the bottom of the range, which a curve makes differ from
    // steps elsewhere. Linear 0..100 gives 0.01 times 1.001. With min at INT32_MAX there is no
    // next value, and the step is 0.
    const float step = (normalizedOf(next) - normalizedOf(min)) * 1.001f;
    return direction <= 0 ? -step : step;
}

int Parameter_c::getMin() const {
    return descriptor_ ? descriptor_->min : 0;
}
int Parameter_c::getMax() const {
    return descriptor_ ? descriptor_->max : 0;
}
int Parameter_c::getDefault() const {
    return descriptor_ ? descriptor_->defaultValue : 0;
}
float Parameter_c::getCurve() const {
    return descriptor_ ? descriptor_->curve : 0.0f;
}
int Parameter_c::getDecimals() const {
    return descriptor_ ? descriptor_->decimals : 0;
}
int Parameter_c::getKind() const {
    return descriptor_ ? descriptor_->kind : 0;
}
const char* Parameter_c::getItemText() const {
    return descriptor_ ? descriptor_->itemText : nullptr;
}

void Parameter_c::setInfiniteAtMax(bool on) {
    if (descriptor_) descriptor_->flags.assign(kFlagInfinity, on);
}

void Parameter_c::setNoteNameDisplay(bool on) {
    if (descriptor_) descriptor_->flags.assign(kFlagNoteName, on);
}

int Parameter_c::setMax(int m) {
    if (!descriptor_) return 0;
    // A maximum below the minimum changes nothing and answers the current default.
    if (m < descriptor_->min) return descriptor_->defaultValue;
    ParameterDescriptor& d = *privateDescriptor();
    d.max = m;
    // The value comes down to the new maximum first, then the default does. The kept forms are
    // then refreshed for the default as it now stands.
    setValueRaw(std::min(value_.get(), m));
    if (d.defaultValue > m) d.defaultValue = m;
    keepDefaultForms();
    return d.defaultValue;
}

void Parameter_c::setMin(int m) {
    if (!descriptor_) return;
    const ParameterDescriptor& shared = *descriptor_;
    if (m == shared.min || m > shared.max) return;
    const bool isList = shared.kind == kKindList;
    // A list can only drop items from its start, since a lower minimum would need names before the
    // run.
    if (isList && m < shared.min) return;
    ParameterDescriptor& d = *privateDescriptor();
    // The remaining items keep their names: the run starts at the new first item.
    if (isList && d.itemText) d.itemText += static_cast<int64_t>(m - d.min) * d.decimals;
    d.min = m;
    setValueRaw(std::max(value_.get(), m));
    if (d.defaultValue < m) d.defaultValue = m;
    keepDefaultForms();
}

void Parameter_c::setDefault(int d) {
    // A default outside min..max is ignored.
    if (!descriptor_ || d < descriptor_->min || d > descriptor_->max) return;
    privateDescriptor()->defaultValue = d;
    keepDefaultForms();
}
