// Parameter_c::getDisplayText: the value as the editor and the host show it.
// Every number is formatted by integer arithmetic or std::to_chars, never by
// the locale-dependent floating-point printf, so a host that sets a locale
// with a decimal comma cannot change the texts.
#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "framework/base/params/parameter.h"
#include "framework/base/text/text_string.h"

namespace {

constexpr char kNoteNames[12][3] = {"C",  "C#", "D",  "D#", "E",  "F",
                                    "F#", "G",  "G#", "A",  "A#", "B"};

// Every formatter writes into a buffer of this many characters (terminated).
using Buffer = char*;
constexpr size_t kBufferLength = Parameter_c::kTextBufferLength;

// "-oo" or "oo" when a flag makes the value an infinity; false otherwise.
bool writeInfinity(const ParameterDescriptor& d, int v, Buffer out) {
    if (d.flags.test(kFlagMinusInfinity) && v == d.min) {
        std::snprintf(out, kBufferLength, "-oo");
        return true;
    }
    if (d.flags.test(kFlagInfinity) && v == d.max) {
        std::snprintf(out, kBufferLength, "oo");
        return true;
    }
    return false;
}

// Up to `width` characters of item `index` of a fixed-width run.
void writeItem(const char* run, int64_t index, int width, Buffer out) {
    const char* item = run + index * width;
    const size_t length = strnlen(item, static_cast<size_t>(width));
    std::memcpy(out, item, length);
    out[length] = '\0';
}

void writeNumber(const ParameterDescriptor& d, int v, bool plain, Buffer out) {
    if (writeInfinity(d, v, out)) return;
    const bool percentInHundredths = d.decimals == 2 && d.unit && d.unit[0] == '%';
    if (plain || d.decimals == 0 || percentInHundredths) {
        std::snprintf(out, kBufferLength, "%d", v);
    } else {
        const int64_t scale = d.decimalScale != 0 ? d.decimalScale : 1;
        const int64_t whole = v / scale;
        const int64_t fraction = v % scale;
        // The definers keep decimals within 0..8.
        const int places = std::clamp(int{d.decimals}, 0, 8);
        // A negative fraction carries the sign, so -5 in hundredths is "-0.05".
        if (fraction < 0) {
            std::snprintf(out, kBufferLength, "-%" PRId64 ".%0*" PRId64, -whole, places, -fraction);
        } else {
            std::snprintf(out, kBufferLength, "%" PRId64 ".%0*" PRId64, whole, places, fraction);
        }
    }
    if (d.displayWidth > 0) {
        const size_t keep = static_cast<size_t>(d.displayWidth) + (out[0] == '-' ? 1 : 0);
        if (keep < std::strlen(out)) out[keep] = '\0';
    }
}

void writeMidiChannel(int v, Buffer out) {
    if (v == Parameter_c::kAllChannels) {
        std::snprintf(out, kBufferLength, "all");
    } else {
        std::snprintf(out, kBufferLength, "%02" PRId64, int64_t{v} + 1);
    }
}

// Writes nothing (leaving the buffer as it was) for decimals other than 0 and 2.
void writeNote(const ParameterDescriptor& d, int v, Buffer out) {
    if (v == Parameter_c::kAllNotes) {
        std::snprintf(out, kBufferLength, "all");
        return;
    }
    const int scale = d.decimalScale != 0 ? d.decimalScale : 1;
    const int note = v / scale;
    const int cents = v % scale;
    char name[32] = "";
    if (note >= 0) std::snprintf(name, sizeof name, "%s%d", kNoteNames[note % 12], note / 12 - 2);
    if (d.decimals == 0) {
        if (d.flags.test(kFlagNoteName)) {
            std::snprintf(out, kBufferLength, "%s", name);
        } else {
            std::snprintf(out, kBufferLength, "%d", v);
        }
    } else if (d.decimals == 2) {
        std::snprintf(out, kBufferLength, "%s %02dc", name, cents);
    }
}

// v in steps of 0.2 dB; whole dB from -10 dB down, one decimal above.
void writeDecibel(const ParameterDescriptor& d, int v, Buffer out) {
    const int64_t steps = v;
    if (v == d.min) {
        std::snprintf(out, kBufferLength, "-oo");
    } else if (steps <= -50) {
        std::snprintf(out, kBufferLength, "-%" PRId64, -steps / 5);
    } else if (steps < 0) {
        std::snprintf(out, kBufferLength, "-%" PRId64 ".%" PRId64, -steps / 5, (-steps % 5) * 2);
    } else {
        std::snprintf(out, kBufferLength, "%" PRId64 ".%" PRId64, steps / 5, (steps % 5) * 2);
    }
}

// x with exactly two decimals, as "%0.2f" would print it in the C locale.
void appendFixed2(double x, Buffer out) {
    const size_t used = std::strlen(out);
    char* end = out + kBufferLength - 1;
    const std::to_chars_result result =
        std::to_chars(out + used, end, x, std::chars_format::fixed, 2);
    *(result.ec == std::errc() ? result.ptr : out + used) = '\0';
}

void writePan(int v, Buffer out) {
    if (v < 0) {
        std::snprintf(out, kBufferLength, "L ");
        appendFixed2(-static_cast<double>(v) * 0.01, out);
    } else if (v > 0) {
        std::snprintf(out, kBufferLength, "  ");
        appendFixed2(static_cast<double>(v) * 0.01, out);
        std::strncat(out, " R", kBufferLength - 1 - std::strlen(out));
    } else {
        std::snprintf(out, kBufferLength, "  < C >  ");
    }
}

// The text, or with flag 8 its file name (after the last "\", "/" or ":"),
// then with flag 16 cut at its last ".".
void writePathText(const ParameterDescriptor& d, const char* text, Buffer out) {
    if (d.flags.test(kFlagFileNameOnly)) {
        const char* name = text;
        for (const char* c = text; *c; ++c) {
            if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
        }
        text = name;
    }
    copyBounded(out, text, static_cast<int>(kBufferLength));
    if (d.flags.test(kFlagNoExtension)) {
        char* dot = std::strrchr(out, '.');
        if (dot) *dot = '\0';
    }
}

}  // namespace

// buffer holds kTextBufferLength characters; false when the text stays empty.
bool Parameter_c::buildDisplayText(char* buffer) {
    const ParameterDescriptor& d = *descriptor_;
    switch (d.kind) {
        case kKindList: {
            if (d.decimals < 1 || d.decimals > kMaxItemWidth || !d.itemText) return false;
            // The shown value is the limited one, and it is kept.
            const int shown = limited(value_);
            if (shown != value_) {
                value_ = shown;
                markWritten();
            }
            if (!writeInfinity(d, shown, buffer))
                writeItem(d.itemText, int64_t{shown} - d.min, d.decimals, buffer);
            return true;
        }
        case kKindMidiChannel:
            writeMidiChannel(value_, buffer);
            return true;
        case kKindNote:
            writeNote(d, value_, buffer);
            return true;
        case kKindDecibel:
            writeDecibel(d, value_, buffer);
            return true;
        case kKindOnOff:
            if ((value_ != 0 && value_ != 1) || d.decimals < 1 || d.decimals > kMaxItemWidth ||
                !d.itemText)
                return false;
            writeItem(d.itemText, value_, d.decimals, buffer);
            return true;
        case kKindText:
            writePathText(d, getText(), buffer);
            return true;
        case kKindPan:
            writePan(value_, buffer);
            return true;
        // A float array shows its integer value as a plain number.
        case kKindFloatArray:
            writeNumber(d, value_, true, buffer);
            return true;
        default:
            writeNumber(d, value_, false, buffer);
            return true;
    }
}

void Parameter_c::getDisplayText(char* out, int length) {
    if (!out || length < 1) return;
    out[0] = '\0';
    if (!descriptor_ || descriptor_->kind == kKindNone || descriptor_->decimals < 0) return;
    // A kind or variant that writes nothing leaves this text.
    char buffer[kTextBufferLength] = "Error!";
    if (buildDisplayText(buffer)) copyBounded(out, buffer, length);
}
