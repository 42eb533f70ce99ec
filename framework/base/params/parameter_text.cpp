// Parameter_c: texts, list items and float arrays, and the reset to defaults.
#include <cstring>
#include <new>

#include "framework/base/params/parameter.h"
#include "framework/base/params/slot_write_marks.h"
#include "framework/base/text/text_string.h"

namespace {

// The item index of `text` in a run of fixed-width names: only the first
// occurrence counts, and only when it starts at an item boundary; -1 otherwise.
int itemIndexIn(const char* run, const char* text, int width) {
    if (!run || !text || width < 1) return -1;
    const char* hit = std::strstr(run, text);
    if (!hit) return -1;
    const long offset = hit - run;
    if (offset % width != 0) return -1;
    return static_cast<int>(offset / width);
}

// A fresh heap copy of text (empty included); null when memory runs out.
std::unique_ptr<char[]> copyOf(const char* text) {
    const size_t length = std::strlen(text);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (copy) std::memcpy(copy.get(), text, length + 1);
    return copy;
}

}  // namespace

void Parameter_c::setOwnText(const char* text) {
    // A text that cannot be copied becomes the shared empty text. A text
    // replaces a float array, as the pointer holds one of them.
    std::unique_ptr<char[]> copy = text ? copyOf(text) : nullptr;
    freeData();
    data_.text = copy.release();
}

const char* Parameter_c::getText() const {
    const char* own = text();
    return own != nullptr ? own : "";
}

void Parameter_c::setString(const char* text) {
    if (!descriptor_) return;
    if (descriptor_->kind == kKindList) {
        selectItem(text);
    } else if (descriptor_->kind == kKindText) {
        setOwnText(text && text[0] != '\0' ? text : nullptr);
        markWritten();
    }
}

void Parameter_c::selectItem(const char* text) {
    if (!descriptor_) return;
    const ParameterDescriptor& d = *descriptor_;
    const int index = itemIndexIn(d.itemText, text, d.decimals);
    if (index >= 0) {
        setValue(index + d.min);
        return;
    }
    if (!d.extra) {
        setValue(d.defaultValue);
        return;
    }
    // Alternative names: the first run that names the item decides; when none
    // does, the value stays as it was.
    for (const char* const* run = d.extra; *run; ++run) {
        const int extraIndex = itemIndexIn(*run, text, d.decimals);
        if (extraIndex >= 0) {
            setValue(extraIndex + d.min);
            return;
        }
    }
}

int Parameter_c::findItem(const char* text) const {
    if (!descriptor_) return 0;
    const int index = itemIndexIn(descriptor_->itemText, text, descriptor_->decimals);
    return index >= 0 ? index + descriptor_->min : 0;
}

void Parameter_c::getItemName(char* out) const {
    if (!out) return;
    out[0] = '\0';
    if (!descriptor_ || descriptor_->kind == kKindNone) return;
    const ParameterDescriptor& d = *descriptor_;
    const int width = d.decimals;
    if (!d.itemText || width < 1 || width > kMaxItemWidth) return;
    // The value is limited to the range here, so a value written without a
    // range check still names an item of the run and never a byte beyond it.
    const int64_t index = static_cast<int64_t>(limited(value_)) - d.min;
    // A name with a zero byte ends there; nothing after that zero is read.
    const char* item = d.itemText + index * width;
    const size_t length = strnlen(item, static_cast<size_t>(width));
    std::memcpy(out, item, length);
    out[length] = '\0';
}

void Parameter_c::getString(char* out, int length) const {
    if (!out || length < 1) return;
    out[0] = '\0';
    if (getKind() == kKindNone) return;
    copyBounded(out, getText(), length);
}

void Parameter_c::getTextString(std::string& out) const {
    out.clear();
    if (getKind() == kKindNone) return;
    out.append(getText());
}

void Parameter_c::getName(char* out, int length) const {
    if (!out || length < 1) return;
    out[0] = '\0';
    if (!descriptor_) return;
    copyBounded(out, descriptor_->name, length);
}

void Parameter_c::getUnit(char* out, int length) const {
    if (!out || length < 1 || !descriptor_) return;
    copyBounded(out, descriptor_->unit, length);
}

int Parameter_c::lastFloatIndex() const {
    int count = descriptor_->decimals;
    if (count > floatCount_) count = floatCount_;
    return count - 1;
}

int Parameter_c::limitedFloatIndex(int index) const {
    const int last = lastFloatIndex();
    if (index > last) index = last;
    return index < 0 ? 0 : index;
}

float Parameter_c::getFloat(int index) const {
    if (!descriptor_ || !floats()) return 0.0f;
    return data_.floats[limitedFloatIndex(index)];
}

void Parameter_c::setFloat(int index, float value) {
    if (!descriptor_ || !floats()) return;
    data_.floats[limitedFloatIndex(index)] = value;
    markWritten();
}

float* Parameter_c::getFloatArray() {
    if (descriptor_ && descriptor_->writeMarks && floats()) descriptor_->writeMarks->lend();
    return floats();
}

void Parameter_c::resetToDefault() {
    if (!descriptor_) return;
    takeDefault();
    const int kind = descriptor_->kind;
    if (kind == kKindText && hasOwnText()) {
        const char* defaultText = descriptor_->itemText;
        if (defaultText) {
            setOwnText(defaultText[0] != '\0' ? defaultText : nullptr);
        } else {
            data_.text[0] = '\0';
        }
    } else if (kind == kKindFloatArray && floats()) {
        const int count = lastFloatIndex() + 1;
        for (int i = 0; i < count; ++i) data_.floats[i] = 0.0f;
    }
}
