// LibrarianKitCriteria_c: a search over kit items. Texts test the name, the
// style and the user texts; a number the rating; the type and the
// multisampled flag must be equal when set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "librarian/criteria/table_criteria.h"
#include "librarian/items/librarian_kit_item.h"

namespace Tool::Search {

class LibrarianKitCriteria_c : public TableCriteria_c<LibrarianKitCriteria_c, LibrarianKitItem_c> {
public:
    // The tests, in the order of the item's cache-line fields.
    static CriteriaTable<LibrarianKitCriteria_c, LibrarianKitItem_c> tests();
    static constexpr size_t kItemFields = 10;
    static constexpr bool kClosingBar = false;

    int32_t nameOperator = Contains;
    int32_t user1Operator = Contains;
    int32_t user2Operator = Contains;
    int32_t user3Operator = Contains;
    int32_t user4Operator = Contains;
    int32_t styleOperator = Contains;
    int32_t ratingOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
