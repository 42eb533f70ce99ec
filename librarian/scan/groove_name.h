// grooveNameAndTempo: a MIDI groove's name and tempo from its file's base name,
// where a tempo mark such as "Funk (96)" may stand: the last parenthesised
// part of two to four characters, read as a decimal number.
#pragma once

#include <cstdint>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

inline constexpr int32_t kGrooveDefaultTempo = 100;

struct GrooveNameAndTempo {
    TextString name;
    int32_t tempo = kGrooveDefaultTempo;
};

// Without a mark (or with a base name of at most four characters): the base
// name and tempo 100. With one: the text before its "(" unchanged and the
// number the mark starts with (blanks skipped, an optional sign, digits up to
// the first other character; 0 without digits).
GrooveNameAndTempo grooveNameAndTempo(const TextString& baseName);

}  // namespace Tool::Search
