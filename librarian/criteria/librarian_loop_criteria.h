// LibrarianLoopCriteria_c: a search over loop items. Texts test the name, the
// description and the user texts; numbers the bars, rating, sample rate, bit
// depth, tempo, slices and channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "librarian/criteria/table_criteria.h"
#include "librarian/items/librarian_loop_item.h"

namespace Tool::Search {

class LibrarianLoopCriteria_c
    : public TableCriteria_c<LibrarianLoopCriteria_c, LibrarianLoopItem_c> {
public:
    // The tests, in the order of the item's cache-line fields.
    static CriteriaTable<LibrarianLoopCriteria_c, LibrarianLoopItem_c> tests();
    static constexpr size_t kItemFields = 14;
    static constexpr bool kClosingBar = true;

    int32_t nameOperator = Contains;
    int32_t user1Operator = Contains;
    int32_t user2Operator = Contains;
    int32_t user3Operator = Contains;
    int32_t user4Operator = Contains;
    int32_t descriptionOperator = Contains;
    int32_t barsOperator = GreaterOrEqual;
    int32_t ratingOperator = GreaterOrEqual;
    int32_t tempoOperator = GreaterOrEqual;
    int32_t slicesOperator = GreaterOrEqual;
    int32_t sampleRateOperator = GreaterOrEqual;
    int32_t channelsOperator = GreaterOrEqual;
    int32_t bitDepthOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
