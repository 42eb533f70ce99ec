// The number texts of the librarian's search fields: a search field is a text
// parameter that the user types a number into, so it may hold anything. The
// reading follows the C library's strtol and strtod on the trimmed text, but
// bounded and with a point as the only decimal sign whatever the process
// locale (a comma ends the number); the writing always uses a point too.
#pragma once

#include <cstdint>
#include <string>

namespace search_fields {

// Trimmed of blanks; empty gives -1 (not set); otherwise the leading decimal
// integer, 0 when the text does not begin with one, beyond 32 bits clamped.
int32_t readIntegerSearchText(const std::string& text);

// As above for a decimal number ("0.25", "1e2"), narrowed to a float; beyond
// the float range clamped to the largest float of that sign.
float readDecimalSearchText(const std::string& text);

// "%d"; empty for a value below 0 (not set).
std::string integerSearchText(int32_t value);

// "%f", six decimals ("0.250000"); empty for a value not at least 0.
std::string decimalSearchText(float value);

// The value truncated to a whole number, "%d"; empty for a value not at least 0.
std::string wholeSearchText(float value);

}  // namespace search_fields
