// LibrarianPadCriteria_c: a search over pad items. Texts test the name, the
// description and the user texts; numbers the sound length, sample rate, bit
// depth, rating and channels; the type and generator must be equal when set.
#pragma once

#include <cstdint>

#include "librarian/criteria/criteria_i.h"
#include "librarian/items/librarian_pad_item.h"

namespace Tool::Search {

class LibrarianPadCriteria_c : public Criteria_i<LibrarianPadItem_c> {
public:
    bool matches(const LibrarianPadItem_c& item) const override;
    void setTemplate(const LibrarianPadItem_c& item) override;
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    bool isEmpty() const override;
    // Whether both select the same items, by the search engine's rule.
    bool isSameSearchAs(const LibrarianPadCriteria_c& other) const;

    bool matchAll = true;  // true "Match All", false "Match Any"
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
