// The single-field tests of the search criteria.
#include "librarian/criteria/field_match.h"

#include <algorithm>
#include <string_view>

#include "librarian/criteria/criteria_i.h"
#include "librarian/items/cache_field_values.h"

namespace Tool::Search {

namespace {

// One comparison of two values that are both set, by a NumberOperator.
template <typename T>
bool compareByOperator(T item, T criteria, int32_t op, bool neutral) {
    switch (op) {
        case Less:
            return item < criteria;
        case Greater:
            return item > criteria;
        case Equal:
            return item == criteria;
        case LessOrEqual:
            return item <= criteria;
        case GreaterOrEqual:
            return item >= criteria;
        default:
            return neutral;
    }
}

// The text without blanks (the space character only) at either end.
std::string_view trimmedView(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool sameByteFolded(char a, char b) {
    return toLowerAscii(a) == toLowerAscii(b);
}

// Equal lengths assumed.
bool sameFolded(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), sameByteFolded);
}

bool containsFolded(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    const char first = toLowerAscii(part.front());
    const std::string_view rest = part.substr(1);
    const size_t lastStart = text.size() - part.size();
    for (size_t i = 0; i <= lastStart; ++i) {
        if (toLowerAscii(text[i]) == first && sameFolded(text.substr(i + 1, rest.size()), rest))
            return true;
    }
    return false;
}

}  // namespace

bool matchText(const TextString& criteria, std::string_view item, int32_t op, bool neutral) {
    if (criteria.empty()) return neutral;
    // Searches compare every item of a library: the item's text is trimmed and
    // folded in place, as a view, never copied.
    const std::string_view text = trimmedView(item);
    const std::string_view wanted(criteria);
    switch (op) {
        case Equals:
            return text.size() == wanted.size() && sameFolded(text, wanted);
        case BeginsWith:
            return text.size() >= wanted.size() &&
                   sameFolded(text.substr(0, wanted.size()), wanted);
        case Contains:
            return containsFolded(text, wanted);
        default:
            return neutral;
    }
}

bool matchNumber(int32_t criteria, int32_t item, int32_t op, bool neutral) {
    if (criteria < 0) return neutral;
    return compareByOperator(item, criteria, op, neutral);
}

bool matchNumber(float criteria, float item, int32_t op, bool neutral) {
    if (!(criteria >= 0.0f)) return neutral;
    switch (op) {
        case Less:
            return item < criteria;
        // True unless the criteria reaches the item, so also for an item that is not a number.
        case Greater:
            return !(criteria >= item);
        case Equal:
        case LessOrEqual:
        case GreaterOrEqual:
            return compareByOperator(cutToFourDecimals(item), cutToFourDecimals(criteria), op,
                                     neutral);
        default:
            return neutral;
    }
}

bool matchFixed(int32_t criteria, int32_t item, bool neutral) {
    return criteria < 0 ? neutral : item == criteria;
}

int32_t cutToFourDecimals(float x) {
    const float factor = 10000.0f;  // 10 to the fourth power, exactly
    return floorToInt32OrLowest(x * factor);
}

}  // namespace Tool::Search
