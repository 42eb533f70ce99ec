// The XML kit import's text helpers (kit_xml_text.h).
#include "instrument/imports/kit_xml_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kit_xml {

namespace {

bool isGap(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading blanks and a sign; true for a minus.
bool skipSign(std::string_view value, size_t& at) {
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
    // Only one sign is taken: for "--5" the second minus stops the digits, and the value reads as
    // 0.
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) return value[at++] == '-';
    return false;
}

}  // namespace

// For "<a>", a line end, two blanks and "< b>", the result is "<a>  ", then a new line, then
// "<b>": blanks before a '<' stay and gaps after it vanish. No new line goes before a '<' at the
// very start.
std::string normalise(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        out.push_back(c);
        if (c != '<') continue;
        if (i > 0) out.insert(out.size() - 1, 1, '\n');
        while (i + 1 < text.size() && isGap(text[i + 1])) ++i;
    }
    return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        // A missing line end counts as the text's end; empty pieces are skipped.
        const size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string getAttribute(std::string_view line, std::string_view name) {
    // The leading blank keeps the name from matching the tail of a longer attribute name; only the
    // first match in the line counts.
    const std::string key = " " + std::string(name) + "=\"";
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return {};
    const size_t begin = at + key.size();
    const size_t end = line.find('"', begin);
    if (end == std::string_view::npos) return {};
    return std::string(line.substr(begin, end - begin));
}

int readInteger(std::string_view value) {
    size_t at = 0;
    const bool negative = skipSign(value, at);
    int64_t n = 0;
    // The value stops growing at 2^31, so a long digit string cannot overflow: negative, it casts
    // to INT_MIN, and positive, it is held at INT_MAX. "12ab" gives 12.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int>::max()} + 1;
    for (; at < value.size() && isDigit(value[at]); ++at)
        n = std::min(n * 10 + (value[at] - '0'), kCap);
    if (negative) return static_cast<int>(-n);
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

double readDecimal(std::string_view value) {
    size_t at = 0;
    const bool negative = skipSign(value, at);
    // Digits and one point only: no exponent, no infinity, no NaN.
    size_t end = at;
    bool point = false;
    // Scanning stops at a second point or any other character, so "1.5e3" reads as 1.5 and "1.2.3"
    // as 1.2; from_chars never sees a sign.
    while (end < value.size() && (isDigit(value[end]) || (value[end] == '.' && !point))) {
        point = point || value[end] == '.';
        ++end;
    }
    double x = 0.0;
    const auto result =
        std::from_chars(value.data() + at, value.data() + end, x, std::chars_format::fixed);
    // Text with no digits, such as "." or "", fails here and gives 0.
    if (result.ec != std::errc() || !std::isfinite(x)) return 0.0;
    return negative ? -x : x;
}

}  // namespace kit_xml
