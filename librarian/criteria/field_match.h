// The single-field tests that every criteria kind combines: texts compared
// after ASCII case folding, numbers by their operator. A test whose criteria
// value is not set, or whose operator is unknown, gives the neutral result
// (the search's match-all flag), so it never decides the outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

// The item's text, trimmed of blanks, against the criteria text as stored,
// with a TextOperator; an empty criteria text is not set.
bool matchText(const TextString& criteria, std::string_view item, int32_t op, bool neutral);

// A NumberOperator test of the item's value against the criteria's; a
// criteria value below 0 is not set.
bool matchNumber(int32_t criteria, int32_t item, int32_t op, bool neutral);

// As above for floats: a criteria value that is not at least 0 is not set;
// "=", "<=" and ">=" compare the values cut to four decimals (cutToFourDecimals).
bool matchNumber(float criteria, float item, int32_t op, bool neutral);

// Equality without an operator; a criteria value below 0 is not set.
bool matchFixed(int32_t criteria, int32_t item, bool neutral);

// floor(x * 10000) in single precision as a 32-bit integer; not a number and
// products outside the 32-bit range give the most negative 32-bit integer.
int32_t cutToFourDecimals(float x);

}  // namespace Tool::Search
