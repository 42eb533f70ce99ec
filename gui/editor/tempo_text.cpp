// Reading a typed tempo. The number is rounded, not cut: 120.1 is 12010 even
// though its binary value lies just below.
#include "gui/editor/tempo_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vintrel::gui {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading number with its separator written as a point: digits, then one
// separator and more digits.
std::string leadingNumber(std::string_view text) {
    std::string number;
    bool separator = false;
    for (char c : text) {
        if (isDigit(c)) {
            number += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            number += '.';
        } else {
            break;
        }
    }
    return number;
}

}  // namespace

std::optional<int> tempoHundredths(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
    const std::string number = leadingNumber(text.substr(at));
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const double hundredths = std::round((negative ? -value : value) * 100.0);
    constexpr double kLimit = double(std::numeric_limits<int>::max());
    if (hundredths >= kLimit) return std::numeric_limits<int>::max();
    if (hundredths <= -kLimit) return -std::numeric_limits<int>::max();
    return int(hundredths);
}

}  // namespace vintrel::gui
