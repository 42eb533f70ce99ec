// LibrarianPadCriteria_c: a search over pad items. Texts test the name, the
// description and the user texts; numbers the sound length, sample rate, bit
// depth, rating and channels; the type and generator must be equal when set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "librarian/criteria/table_criteria.h"
#include "librarian/items/librarian_pad_item.h"

namespace Tool::Search {

class LibrarianPadCriteria_c : public TableCriteria_c<LibrarianPadCriteria_c, LibrarianPadItem_c> {
public:
    // The tests, in the order of the item's cache-line fields.
    static CriteriaTable<LibrarianPadCriteria_c, LibrarianPadItem_c> tests();
    static constexpr size_t kItemFields = 14;
    static constexpr bool kClosingBar = false;

    int32_t nameOperator = Contains;
    int32_t user1Operator = Contains;
    int32_t user2Operator = Contains;
    int32_t user3Operator = Contains;
    int32_t user4Operator = Contains;
    int32_t descriptionOperator = Contains;
    int32_t soundLengthOperator = GreaterOrEqual;
    int32_t ratingOperator = GreaterOrEqual;
    int32_t sampleRateOperator = GreaterOrEqual;
    int32_t bitDepthOperator = GreaterOrEqual;
    int32_t channelsOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
