// ParaSet_c: the program block of one program slot: its size estimate, the
// writer and the reader (layout in para_set.h). The reader takes bytes from
// banks, program files, kits and loops, so it trusts nothing in them: every
// count is checked against the bytes that are left before it is used.
#include <algorithm>
#include <bit>
#include <cstring>

#include "framework/base/params/para_set.h"
#include "framework/base/text/text_string.h"

static_assert(std::endian::native == std::endian::little,
              "program blocks are little-endian words, written and read in place");

namespace {

// Bytes of the padded text field: the text, its zero, rounded up to 4.
int paddedTextBytes(size_t length) {
    return static_cast<int>((length + 1 + 3) & ~size_t{3});
}

// The text a text or list parameter stores: its own text or the selected
// item's name, cut to the 319 characters of the working buffer.
void storedTextOf(const Parameter_c& parameter, char (&buffer)[Parameter_c::kTextBufferLength]) {
    if (parameter.getKind() == kKindList) {
        parameter.getItemName(buffer);
    } else {
        parameter.getString(buffer, sizeof buffer);
    }
}

int floatCountOf(const Parameter_c& parameter) {
    return parameter.getDecimals();
}

// Writes whole words into a destination of fixed capacity and remembers
// whether anything did not fit.
class BlockWriter {
public:
    BlockWriter(int32_t* dst, int capacityBytes)
        : dst_(dst), capacityWords_(capacityBytes > 0 ? capacityBytes / 4 : 0) {}

    bool fits(int64_t words) const { return position_ + words <= capacityWords_; }
    void word(int32_t value) {
        if (!fits(1)) {
            failed_ = true;
            return;
        }
        dst_[position_++] = value;
    }
    // The word c, then c bytes holding the text, its zero and zero padding.
    void text(const char* text) {
        const size_t length = std::strlen(text);
        const int bytes = paddedTextBytes(length);
        word(bytes);
        if (!fits(bytes / 4)) {
            failed_ = true;
            return;
        }
        std::memset(dst_ + position_, 0, static_cast<size_t>(bytes));
        std::memcpy(dst_ + position_, text, length);
        position_ += bytes / 4;
    }
    void floatWord(float value) {
        int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        word(bits);
    }
    void setWordAt(int64_t index, int32_t value) { dst_[index] = value; }
    int64_t position() const { return position_; }
    bool failed() const { return failed_; }

private:
    int32_t* dst_;
    int64_t capacityWords_;
    int64_t position_ = 0;
    bool failed_ = false;
};

// Reads whole words of a block of `size` bytes; never past its last whole word.
class BlockReader {
public:
    BlockReader(const int32_t* src, int sizeBytes)
        : src_(src), words_(sizeBytes > 0 ? sizeBytes / 4 : 0) {}

    bool hasWord() const { return position_ < words_; }
    int64_t wordsLeft() const { return words_ - position_; }
    int32_t next() { return src_[position_++]; }
    void skip(int64_t words) { position_ += words; }
    // The zero-terminated text at the read position, cut at the block's end
    // and at the 319 characters of the working buffer.
    void textAt(char (&buffer)[Parameter_c::kTextBufferLength]) const {
        const char* start = reinterpret_cast<const char*>(src_ + position_);
        // copyBounded reads at most size - 1 bytes of the source.
        const int64_t available = wordsLeft() * 4;
        copyBounded(buffer, start,
                    static_cast<int>(std::min<int64_t>(available + 1, sizeof buffer)));
    }
    float floatWord() {
        float value;
        std::memcpy(&value, src_ + position_++, sizeof value);
        return value;
    }
    void startAt(int64_t word) { position_ = word; }

private:
    const int32_t* src_;
    int64_t words_;
    int64_t position_ = 0;
};

// A kind whose field is one value word and whose state is that value alone.
bool isPlainValueKind(int kind) {
    return kind != kKindText && kind != kKindList && kind != kKindFloatArray &&
           kind != kKindUnsaved;
}

void writeParameter(const Parameter_c& parameter, BlockWriter& out) {
    switch (parameter.getKind()) {
        case kKindText:
        case kKindList: {
            char text[Parameter_c::kTextBufferLength];
            storedTextOf(parameter, text);
            out.text(text);
            break;
        }
        case kKindFloatArray: {
            const int count = floatCountOf(parameter);
            out.word(count);
            for (int j = 0; j < count && !out.failed(); ++j) out.floatWord(parameter.getFloat(j));
            break;
        }
        case kKindUnsaved:
            break;
        default:
            out.word(parameter.getValue());
            break;
    }
}

// Reads one parameter's field; false when the field runs past the block's
// end, which ends the reading of the block.
bool readParameter(Parameter_c& parameter, BlockReader& in) {
    const int kind = parameter.getKind();
    // A plain value is written whole by setValue below: a reset first would
    // only be written over.
    if (!isPlainValueKind(kind)) parameter.resetToDefault();
    switch (kind) {
        case kKindText:
        case kKindList: {
            const int32_t bytes = in.next();
            if (bytes < 1) return true;  // keeps its default
            if (bytes > in.wordsLeft() * 4) return false;
            char text[Parameter_c::kTextBufferLength];
            in.textAt(text);
            if (parameter.getKind() == kKindText) {
                parameter.setString(text);
            } else {
                parameter.selectItem(text);
            }
            in.skip(bytes / 4);
            return true;
        }
        case kKindFloatArray: {
            const int32_t count = in.next();
            if (count > in.wordsLeft()) return false;
            for (int32_t j = 0; j < count; ++j) parameter.setFloat(j, in.floatWord());
            return true;
        }
        case kKindUnsaved:
            return true;
        default:
            parameter.setValue(in.next());
            return true;
    }
}

}  // namespace

int ParaSet_c::getSlotDataSize(int slot) const {
    const Parameter_c* row = getSlot(limitedSlot(slot));
    if (!row) return 0;
    int64_t size = kHeaderBytes;
    for (int p = 0; p < parameterCount_; ++p) {
        const Parameter_c& parameter = row[p];
        switch (parameter.getKind()) {
            case kKindText:
            case kKindList: {
                char text[Parameter_c::kTextBufferLength];
                storedTextOf(parameter, text);
                size += 4 + paddedTextBytes(std::strlen(text));
                break;
            }
            case kKindFloatArray:
                size += 4 + 4 * int64_t{std::max(floatCountOf(parameter), 0)};
                break;
            default:
                size += 4;
                break;
        }
    }
    return static_cast<int>(std::min<int64_t>(size, INT32_MAX));
}

int ParaSet_c::writeSlot(int32_t* dst, int capacity, int slot) const {
    const Parameter_c* row = getSlot(limitedSlot(slot));
    if (!dst || !row) return 0;
    BlockWriter out(dst, capacity);
    out.word(partId_);
    out.word(0);  // the size, known at the end
    out.word(blockOrderWord());
    for (int p = 0; p < parameterCount_ && !out.failed(); ++p) writeParameter(row[p], out);
    if (out.failed()) return 0;
    const int size = static_cast<int>(out.position() * 4);
    out.setWordAt(1, size);
    return size;
}

int ParaSet_c::readSlot(const int32_t* src, int size, int slot) {
    Parameter_c* row = getSlot(limitedSlot(slot));
    if (!src || !row) return 0;
    if (locked_) return size;
    rowReplacements_.replaced(limitedSlot(slot), int64_t{limitedSlot(slot)} + 1);
    BlockReader in(src, size);
    in.startAt(kHeaderBytes / 4);
    for (int p = 0; p < parameterCount_ && in.hasWord(); ++p) {
        if (!readParameter(row[p], in)) break;
    }
    return size;
}
