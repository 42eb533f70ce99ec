// Parameter_c: descriptor binding, row copies and the typed definers.
#include "framework/base/params/parameter.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// The default limited to min..max (min wins for an inverted range).
int clampedDefault(int value, int min, int max) {
    // The max limit is applied first, then the min, so with min 10, max 5 and a value of 7 the
    // result goes 7 → 5 → 10.
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

// decimals limited to 0..8 and stored back, with its scale 10^decimals.
void setDecimalScale(ParameterDescriptor& d, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 8) decimals = 8;
    d.decimals = static_cast<int16_t>(decimals);
    // std::pow can land just below the exact power, so 0.5 is added before the truncating cast:
    // decimals 2 gives 100 even if pow answers 99.9999.
    d.decimalScale = static_cast<int32_t>(std::pow(10.0, decimals) + 0.5);
}

// The fields every numeric definer fills the same way.
void setNumber(ParameterDescriptor& d, int32_t kind, const char* name, const char* unit, int min,
               int max, int defaultValue) {
    d.kind = kind;
    d.name = name;
    // A null unit is stored as an empty text, so unit getters never pass on a null.
    d.unit = unit ? unit : "";
    d.min = min;
    d.max = max;
    // The default is clamped only after min and max are stored, against the range just written.
    d.defaultValue = clampedDefault(defaultValue, min, max);
}

}  // namespace

Parameter_c::~Parameter_c() {
    dropPrivateDescriptor();
    freeData();
}

void Parameter_c::freeData() {
    // floatCount_ tells which union member to free: a count above 0 means an array, anything else
    // a text or nothing.
    if (floatCount_ > 0) {
        delete[] data_.floats;
    } else {
        delete[] data_.text;
    }
    // Clearing the shared pointer and the count together leaves the parameter holding neither a
    // text nor an array.
    data_.text = nullptr;
    floatCount_ = 0;
}

void Parameter_c::dropPrivateDescriptor() {
    // Only a private copy is deleted; a shared descriptor is left for its owner to free.
    if (ownsDescriptor_) delete descriptor_;
    ownsDescriptor_ = false;
}

void Parameter_c::copyFrom(const Parameter_c& source) {
    if (this == &source) return;
    // This first mark is made while the old descriptor is still bound.
    markWritten();
    copyUnmarkedFrom(source);
    // Marked by the descriptor taken too: the rows holding a parameter carry
    // their own set's descriptors.
    markWritten();
}

void Parameter_c::copyUnmarkedFrom(const Parameter_c& source) {
    scaledValue_ = source.scaledValue_.get();
    normalizedValue_ = source.normalizedValue_.get();
    gain_ = source.gain_.get();
    value_ = source.value_.get();
    dropPrivateDescriptor();
    descriptor_ = source.descriptor_;
    // A private source descriptor is cloned, so the two parameters never free the same copy.
    if (source.ownsDescriptor_) {
        descriptor_ = std::make_unique<ParameterDescriptor>(*source.descriptor_).release();
        ownsDescriptor_ = true;
    }
    const float* sourceFloats = source.floats();
    if (sourceFloats == nullptr) {
        setOwnText(source.text());
        return;
    }
    // If the allocation fails, freeData has already set the count to 0, so the parameter ends with
    // no array and no text.
    freeData();
    data_.floats = new (std::nothrow) float[source.floatCount_];
    if (data_.floats == nullptr) return;
    floatCount_ = source.floatCount_;
    for (int i = 0; i < floatCount_; ++i) data_.floats[i] = sourceFloats[i];
}

void Parameter_c::setDescriptor(ParameterDescriptor* descriptor) {
    // Marks are made with both the old and the new descriptor bound, as copyFrom does.
    markWritten();
    dropPrivateDescriptor();
    descriptor_ = descriptor;
    markWritten();
}

void Parameter_c::releaseDescriptor() {
    // A shared descriptor stays bound and no slot is marked.
    if (!ownsDescriptor_) return;
    markWritten();
    dropPrivateDescriptor();
    // With no descriptor, the getters answer 0 and every definer does nothing.
    descriptor_ = nullptr;
}

ParameterDescriptor* Parameter_c::privateDescriptor() {
    if (!descriptor_) return nullptr;
    // The copy is made on the first call only, and later calls return the same copy; sharedSource
    // keeps the shared original it came from.
    if (!ownsDescriptor_) {
        auto copy = std::make_unique<ParameterDescriptor>(*descriptor_);
        copy->sharedSource = descriptor_;
        descriptor_ = copy.release();
        ownsDescriptor_ = true;
    }
    return descriptor_;
}

void Parameter_c::defineNumeric(const char* name, const char* unit, float curve, int min, int max,
                                int16_t decimals, int defaultValue, int16_t displayWidth) {
    // Definers write through descriptor_, so while it is shared the definition reaches this
    // parameter in every slot bound to it.
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindNumber, name, unit, min, max, defaultValue);
    d.curve = curve;
    d.displayWidth = displayWidth;
    setDecimalScale(d, decimals);
    startAtDefault();
}

void Parameter_c::defineList(const char* name, const char* unit, int min, int max, int16_t width,
                             int defaultValue, const char* itemText, const char* const* extra) {
    // Widths above 31 are refused so every item name fits kItemNameLength.
    if (!descriptor_ || !itemText || width > kMaxItemWidth) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindList, name, unit, min, max, defaultValue);
    // For a list the decimals field holds the item width.
    d.decimals = width;
    d.itemText = itemText;
    d.extra = extra;
    startAtDefault();
}

void Parameter_c::defineMidiChannel(const char* name, int min, int max, int defaultValue) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindMidiChannel, name, "", min, max, defaultValue);
    setDecimalScale(d, 0);
    startAtDefault();
}

void Parameter_c::defineNote(const char* name, int min, int max, int16_t decimals,
                             int defaultValue) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindNote, name, "", min, max, defaultValue);
    d.flags.set(kFlagNoteName);
    d.itemText = nullptr;
    setDecimalScale(d, decimals);
    startAtDefault();
}

void Parameter_c::defineDecibel(const char* name, int minDb, int maxDb, int defaultValue,
                                bool minusInfinity) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    // For example, minDb -60 and maxDb 6 give steps -300..30; with minusInfinity the minimum
    // becomes -301.
    const int min = minDb * 5 - (minusInfinity ? 1 : 0);
    setNumber(d, kKindDecibel, name, "dB", min, maxDb * 5, defaultValue);
    d.curve = 0.0f;
    d.itemText = nullptr;
    d.flags.assign(kFlagMinusInfinity, minusInfinity);
    d.flags.clear(kFlagInfinity);
    setDecimalScale(d, 0);
    startAtDefault();
}

bool Parameter_c::defineOnOff(const char* name, int defaultValue) {
    // This answer is inverted: true means nothing was defined.
    if (!descriptor_) return true;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindOnOff, name, "", 0, 1, defaultValue);
    d.decimals = 3;
    // The items are 3 characters wide, so value 0 reads "Off" and value 1 reads "On ".
    d.itemText = "OffOn ";
    startAtDefault();
    return false;
}

void Parameter_c::defineString(const char* name, bool fileNameOnly, bool noExtension,
                               const char* defaultText) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindText, name, "", 0, 0, 0);
    d.decimals = 0;
    // Only the pointer is kept, so defaultText must outlive the descriptor.
    d.itemText = defaultText;
    d.flags.assign(kFlagFileNameOnly, fileNameOnly);
    d.flags.assign(kFlagNoExtension, noExtension);
    startAtDefault();
    // startAtDefault runs first, and the own text is then copied in by setString.
    if (defaultText) setString(defaultText);
}

void Parameter_c::defineFloatArray(const char* name, int16_t count) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindFloatArray, name, "", 0, 0, 0);
    // The element count is kept in decimals, and program blocks write that many floats: a count of
    // 4 allocates 5 elements but stores 4.
    d.decimals = count;
    d.flags.clear(kFlagFileNameOnly);
    freeData();
    // One spare element, as readers address up to `count`; zero-filled so a
    // fresh array never shows whatever the heap held before.
    const int allocated = (count > 0 ? count : 0) + 1;
    data_.floats = new (std::nothrow) float[allocated]();
    floatCount_ = data_.floats != nullptr ? allocated : 0;
    startAtDefault();
}

void Parameter_c::definePan(const char* name) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    setNumber(d, kKindPan, name, "", -100, 100, 0);
    d.curve = 0.0f;
    d.displayWidth = 0;
    // Two decimals give a scale of 100 over the range -100..100.
    setDecimalScale(d, 2);
    startAtDefault();
}

void Parameter_c::defineUnsavedInteger(const char* name, int min, int max, int defaultValue) {
    if (!descriptor_) return;
    ParameterDescriptor& d = *descriptor_;
    // This kind writes no field into program blocks, so its value lasts only while the set does.
    setNumber(d, kKindUnsaved, name, "", min, max, defaultValue);
    d.curve = 0.0f;
    d.displayWidth = 0;
    setDecimalScale(d, 0);
    startAtDefault();
}
