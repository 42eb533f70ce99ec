// LibrarianKitCriteria_c: a search over kit items. Texts test the name, the
// style and the user texts; a number the rating; the type and the
// multisampled flag must be equal when set.
#pragma once

#include <cstdint>

#include "librarian/criteria/criteria_i.h"
#include "librarian/items/librarian_kit_item.h"

namespace Tool::Search {

class LibrarianKitCriteria_c : public Criteria_i<LibrarianKitItem_c> {
public:
    bool matches(const LibrarianKitItem_c& item) const override;
    void setTemplate(const LibrarianKitItem_c& item) override;
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    bool isEmpty() const override;
    // Whether both select the same items, by the search engine's rule.
    bool isSameSearchAs(const LibrarianKitCriteria_c& other) const;

    bool matchAll = true;  // true "Match All", false "Match Any"
    int32_t nameOperator = Contains;
    int32_t user1Operator = Contains;
    int32_t user2Operator = Contains;
    int32_t user3Operator = Contains;
    int32_t user4Operator = Contains;
    int32_t styleOperator = Contains;
    int32_t ratingOperator = GreaterOrEqual;
};

}  // namespace Tool::Search
