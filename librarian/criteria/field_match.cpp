// The single-field tests of the search criteria.
#include "librarian/criteria/field_match.h"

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

}  // namespace

bool matchText(const TextString& criteria, const TextString& item, int32_t op, bool neutral) {
    if (criteria.empty()) return neutral;
    TextString trimmed(item);
    trimmed.trim();
    switch (op) {
        case Equals:
            return criteria.compareTo(trimmed, false) == 0;
        case BeginsWith:
            return criteria.compareTo(trimmed.left(static_cast<unsigned>(criteria.size())),
                                      false) == 0;
        case Contains:
            return trimmed.contains(criteria, false);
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
