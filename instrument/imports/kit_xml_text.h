// The text side of the XML kit import: the file's text laid out one element
// per line, an attribute's value found in such a line, and the numbers read
// from values. A plain reader of the few elements the import needs, bounded
// by the text it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit_xml {

// Line ends dropped, each '<' (but one that starts the text) on a new line,
// the blanks, tabs and line ends after a '<' dropped.
std::string normalise(std::string_view text);
// The non-empty lines of a normalised text.
std::vector<std::string_view> splitLines(std::string_view text);
// The text between `name="` (after a blank) and the next quotation mark in
// the line; empty when either is missing.
std::string getAttribute(std::string_view line, std::string_view name);
// A decimal integer, counted up to the first character that is no digit
// (a sign first allowed); 0 for text that is no number; held within int.
int readInteger(std::string_view value);
// A decimal number with an optional sign and fraction; 0 for text that is
// no number; always finite.
double readDecimal(std::string_view value);

}  // namespace kit_xml
