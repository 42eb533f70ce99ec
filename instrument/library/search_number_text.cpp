// Reading and writing the number texts of the search fields.
#include "instrument/library/search_number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/base/text/text_string.h"
#include "librarian/items/cache_field_values.h"

namespace search_fields {

namespace {

// The trimmed text up to its first comma: a comma is no part of a number
// here, whatever the locale would make of it.
TextString numberPart(const std::string& text) {
    TextString trimmed(text);
    trimmed.trim();
    const size_t comma = trimmed.find(',');
    if (comma != std::string::npos) trimmed.erase(comma);
    return trimmed;
}

bool isBlank(const std::string& text) {
    return TextString(text).trim().empty();
}

std::string formatted(const char* begin, const char* end) {
    return std::string(begin, end);
}

}  // namespace

int32_t readIntegerSearchText(const std::string& text) {
    if (isBlank(text)) return -1;
    return Tool::Search::readInt32Field(numberPart(text));
}

float readDecimalSearchText(const std::string& text) {
    if (isBlank(text)) return -1.0f;
    const float value = Tool::Search::readFloat32Field(numberPart(text));
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (std::isinf(value)) return value > 0 ? kLargest : -kLargest;
    return value;
}

std::string integerSearchText(int32_t value) {
    if (value < 0) return {};
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return formatted(text, result.ptr);
}

std::string decimalSearchText(float value) {
    if (!(value >= 0.0f)) return {};
    // The largest float has 39 integer digits; six decimals and the point follow.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return formatted(text, result.ptr);
}

std::string wholeSearchText(float value) {
    if (!(value >= 0.0f)) return {};
    // 2^31 is exactly a float: every smaller one truncates into 32 bits.
    const int32_t whole =
        value < 2147483648.0f ? static_cast<int32_t>(value) : std::numeric_limits<int32_t>::max();
    return integerSearchText(whole);
}

}  // namespace search_fields
