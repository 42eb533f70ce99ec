// Field values of cache lines: the bounded number readers and the text guard.
#include "librarian/items/cache_field_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Tool::Search {

namespace {

constexpr int64_t kInt32Lowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Highest = std::numeric_limits<int32_t>::max();

// The white space that strtol and strtod skip in the C locale.
bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Index of the first character after leading white space.
size_t skipSpace(const TextString& text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    return i;
}

// Reads an optional sign at `i`, moving past it; true for a minus.
bool readSign(const TextString& text, size_t& i) {
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
    return text[i++] == '-';
}

// A number too large or too small for a double: where its first significant
// digit stands and its exponent tell which. Out of range means beyond 1e308 or
// below 1e-323, so the sign of the power of ten decides.
bool isHugeMagnitude(const char* begin, const char* end) {
    int64_t integerDigits = 0, fractionZeros = 0;
    bool seenPoint = false, seenSignificant = false;
    const char* p = begin;
    for (; p < end && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            seenSignificant = seenSignificant || *p != '0';
            if (seenSignificant) ++integerDigits;
        } else if (!seenSignificant) {
            seenSignificant = *p != '0';
            if (!seenSignificant) ++fractionZeros;
        }
    }
    int64_t power = integerDigits > 0 ? integerDigits : -fractionZeros;
    if (p < end && (*p == 'e' || *p == 'E')) power += readInt32Field(TextString(p + 1, end));
    return power > 0;
}

// The double that a decimal text without sign begins with; 0 when none.
double readUnsignedDouble(const char* begin, const char* end) {
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return isHugeMagnitude(begin, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return result.ec == std::errc() ? value : 0.0;
}

// Narrowing that is defined for every double: values beyond the largest float
// that would not round down to it become an infinity.
float narrowToFloat(double value) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // half a step above the largest float
    const double magnitude = std::fabs(value);
    if (magnitude > std::numeric_limits<float>::max()) {
        const float limit = magnitude >= kRoundsToInfinity ? std::numeric_limits<float>::infinity()
                                                           : std::numeric_limits<float>::max();
        return std::signbit(value) ? -limit : limit;
    }
    return static_cast<float>(value);
}

}  // namespace

int32_t readInt32Field(const TextString& field) {
    size_t i = skipSpace(field);
    const bool negative = readSign(field, i);
    int64_t value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i) {
        // Past the 32-bit range the value only needs to stay past it.
        if (value <= kInt32Highest + 1) value = value * 10 + (field[i] - '0');
    }
    if (negative) value = -value;
    if (value < kInt32Lowest) return static_cast<int32_t>(kInt32Lowest);
    if (value > kInt32Highest) return static_cast<int32_t>(kInt32Highest);
    return static_cast<int32_t>(value);
}

float readFloat32Field(const TextString& field) {
    size_t i = skipSpace(field);
    const bool negative = readSign(field, i);
    // A decimal comma right after the integer digits reads as a point; the
    // copy reaches only as far as a number could.
    size_t digitsEnd = i;
    while (digitsEnd < field.size() && isDigit(field[digitsEnd])) ++digitsEnd;
    double value = 0.0;
    if (digitsEnd < field.size() && field[digitsEnd] == ',') {
        std::string copy = field.substr(i);
        copy[digitsEnd - i] = '.';
        value = readUnsignedDouble(copy.data(), copy.data() + copy.size());
    } else if (i < field.size() && field[i] != '-' && field[i] != '+') {
        value = readUnsignedDouble(field.data() + i, field.data() + field.size());
    }
    return narrowToFloat(negative ? -value : value);
}

TextString guardedFieldText(const TextString& text) {
    TextString guarded(text);
    for (char& c : guarded) {
        if (c == '|' || c == '\r' || c == '\n') c = ' ';
    }
    return guarded;
}

TextString blankLineBreaks(const TextString& text) {
    TextString guarded(text);
    guarded.replaceChar('\r', ' ').replaceChar('\n', ' ');
    return guarded;
}

int32_t floorToInt32OrLowest(float x) {
    const float cut = std::floor(x);
    // 2^31 is exactly a float; every float below it and at or above -2^31 fits.
    if (!(cut >= -2147483648.0f && cut < 2147483648.0f)) return static_cast<int32_t>(kInt32Lowest);
    return static_cast<int32_t>(cut);
}

}  // namespace Tool::Search
