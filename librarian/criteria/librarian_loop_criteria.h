// LibrarianLoopCriteria_c: a search over loop items. Texts test the name, the
// description and the user texts; numbers the bars, rating, sample rate, bit
// depth, tempo, slices and channels.
#pragma once

#include <cstdint>

#include "librarian/criteria/criteria_i.h"
#include "librarian/items/librarian_loop_item.h"

namespace Tool::Search {

class LibrarianLoopCriteria_c : public Criteria_i<LibrarianLoopItem_c> {
public:
    bool matches(const LibrarianLoopItem_c& item) const override;
    void setTemplate(const LibrarianLoopItem_c& item) override;
    TextString toCacheLine() const override;
    bool fromCacheLine(const TextString& line) override;
    void clear() override;
    bool isEmpty() const override;
    // Whether both select the same items, by the search engine's rule.
    bool isSameSearchAs(const LibrarianLoopCriteria_c& other) const;

    bool matchAll = true;  // true "Match All", false "Match Any"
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
