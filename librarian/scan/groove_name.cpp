// Groove names and tempo marks.
#include "librarian/scan/groove_name.h"

namespace Tool::Search {
namespace {

// Names shorter than five characters never carry a mark; they keep tempo 100.
constexpr size_t kShortestMarkedName = 5;
// A mark holds two to four characters between its parentheses.
constexpr size_t kShortestMark = 2;
constexpr size_t kLongestMark = 4;

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The leading decimal number of a short text, as C's strtol reads it.
int32_t leadingNumber(const TextString& text) {
    // Only marks of at most four characters reach this, so the value stays below 10000 and cannot
    // overflow.
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

GrooveNameAndTempo grooveNameAndTempo(const TextString& baseName) {
    GrooveNameAndTempo plain{baseName, kGrooveDefaultTempo};
    if (baseName.size() < kShortestMarkedName) return plain;
    const size_t close = baseName.rfind(')');
    // A ")" at index 0 has nothing before it. The check also keeps close - 1 from wrapping around.
    if (close == TextString::npos || close == 0) return plain;
    // Searching back from just before the ")" finds the "(" nearest to it.
    const size_t open = baseName.rfind('(', close - 1);
    if (open == TextString::npos) return plain;
    // Worked example, "Funk (96)": close is 8 and open is 5, so the length is 2. The result is
    // name "Funk " with its trailing blank, and tempo 96.
    const size_t length = close - open - 1;
    // "(abc)" passes this check and gives tempo 0, since leadingNumber finds no digits.
    if (length < kShortestMark || length > kLongestMark) return plain;
    return {baseName.substr(0, open), leadingNumber(baseName.substr(open + 1, length))};
}

}  // namespace Tool::Search
