// The field rules of a text kit list's layer lines (text_kit_line.h).
#include "instrument/imports/text_kit_line.h"

#include <algorithm>
#include <cstdint>

namespace {

// Clamped to this, a sample start fits an int, so the later cast loses nothing.
constexpr int64_t kMaxSampleStart = 2000000000;
// Digits beyond this no longer change a clamped field.
constexpr int64_t kIntegerCap = int64_t{1} << 40;
constexpr int kMaxMidi = 127;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An integer field: digits with skippable characters anywhere, ended by its
// comma; no sign is allowed.
bool parseInteger(const char*& cursor, int64_t& out) {
    // " 1 2," reads as 12 with the cursor past the comma; a minus sign, a letter or the
    // terminating zero rejects the line.
    out = 0;
    for (;; ++cursor) {
        const char c = *cursor;
        if (isDigit(c)) {
            out = std::min(out * 10 + (c - '0'), kIntegerCap);
        } else if (c == ',') {
            ++cursor;
            return true;
        } else if (!isSkippableInTextKit(c)) {
            return false;
        }
    }
}

bool parseClamped(const char*& cursor, int64_t high, int& out) {
    int64_t value = 0;
    if (!parseInteger(cursor, value)) return false;
    out = static_cast<int>(std::min(value, high));
    return true;
}

bool skipInteger(const char*& cursor) {
    int64_t unused = 0;
    return parseInteger(cursor, unused);
}

// A text field: leading skippable characters dropped, then everything up
// to the comma, cut to the format's buffer.
bool parseText(const char*& cursor, std::string& out) {
    while (*cursor != '\0' && isSkippableInTextKit(*cursor)) ++cursor;
    const char* begin = cursor;
    while (*cursor != '\0' && *cursor != ',') ++cursor;
    if (*cursor != ',') return false;
    // Only the stored copy is cut to 255 characters; the cursor still passes the whole field, and
    // blanks before the comma stay in the text.
    out.assign(begin, std::min(static_cast<size_t>(cursor - begin), TextKitLine::kMaxText));
    ++cursor;
    return true;
}

bool parseLevel(const char*& cursor, float& out) {
    if (!parseTextKitDecimal(cursor, out)) return false;
    out = std::min(out, TextKitLine::kMaxLevel);
    return true;
}

}  // namespace

bool isSkippableInTextKit(char c) {
    // The cast makes bytes 128..255 negative whatever char's signedness, so they are skippable;
    // zero is not, so the terminator fails a field.
    const auto s = static_cast<signed char>(c);
    return (s >= 1 && s <= 32) || s < 0;
}

bool parseTextKitDecimal(const char*& cursor, float& out) {
    out = 0.0f;
    bool fraction = false;
    float scale = 1.0f;
    // "1.25," gives 1 + 2/10 + 5/100; a second point is not skippable and fails the field.
    for (;; ++cursor) {
        const char c = *cursor;
        if (isDigit(c)) {
            const float d = static_cast<float>(c - '0');
            if (fraction) {
                scale *= 10.0f;
                out += d / scale;
            } else {
                out = out * 10.0f + d;
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else if (c == ',') {
            ++cursor;
            return true;
        } else if (!isSkippableInTextKit(c)) {
            return false;
        }
    }
}

std::optional<TextKitLine> parseTextKitLine(const char* line) {
    if (line == nullptr) return std::nullopt;
    TextKitLine l;
    const char* p = line;
    int exclusive = 0;
    // Fields in order: ignored, sample start, ignored, note, pad name, file, low and high
    // velocity, two ignored, two levels, group, exclusive; && stops at the first failure, and text
    // after the fourteenth comma is never read.
    const bool ok =
        skipInteger(p) && parseClamped(p, kMaxSampleStart, l.sampleStart) && skipInteger(p) &&
        parseClamped(p, kMaxMidi, l.note) && parseText(p, l.padName) && parseText(p, l.fileName) &&
        parseClamped(p, kMaxMidi, l.lowVelocity) && parseClamped(p, kMaxMidi, l.highVelocity) &&
        skipInteger(p) && skipInteger(p) && parseLevel(p, l.level1) && parseLevel(p, l.level2) &&
        parseClamped(p, kMaxMidi, l.group) && parseClamped(p, kMaxMidi, exclusive);
    if (!ok) return std::nullopt;
    // A range of 0..0 means every velocity, 0..127.
    if (l.lowVelocity == 0 && l.highVelocity == 0) l.highVelocity = kMaxMidi;
    // Only exactly 1 sets the flag; 2..127 leave it off.
    l.exclusive = exclusive == 1;
    return l;
}
