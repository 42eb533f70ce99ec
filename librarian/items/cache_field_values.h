// The values of single cache-line fields: numbers read as the run-time
// library's strtol and strtod would read them, but bounded and independent of
// the process locale, and texts guarded so that no field can split its line.
// Cache lines come from files anyone may edit or bring from another machine.
#pragma once

#include <cstdint>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

// The leading decimal number after blanks and an optional sign, as strtol in
// base 10 reads it; 0 when there is none. Values beyond 32 bits saturate at
// the 32-bit limits on every build, whatever `long` holds.
int32_t readInt32Field(const TextString& field);

// The leading number as strtod reads it ("12.25", "1e30", "inf", "nan"),
// with a decimal point or a decimal comma whatever the process locale, then
// narrowed to float: beyond the float range it becomes an infinity, below it
// zero. 0 when the field holds no number.
float readFloat32Field(const TextString& field);

// The text as a field of a line: every "|", carriage return and line feed
// becomes a blank.
TextString guardedFieldText(const TextString& text);

// Carriage returns and line feeds become blanks: the path is written so, and
// every field is read so, as the writer would have written it.
TextString blankLineBreaks(const TextString& text);

// floor(x) as a 32-bit integer; not a number and values outside the 32-bit
// range give the most negative 32-bit integer.
int32_t floorToInt32OrLowest(float x);

}  // namespace Tool::Search
