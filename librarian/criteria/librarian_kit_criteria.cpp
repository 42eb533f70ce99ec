// The tests of LibrarianKitCriteria_c, in the order of the item's line fields.
#include "librarian/criteria/librarian_kit_criteria.h"

#include <array>

#include "librarian/criteria/criteria_tests.h"

namespace Tool::Search {

namespace {

using C = LibrarianKitCriteria_c;
using Item = LibrarianKitItem_c;

const std::array kTests{
    textTest(&Item::name, &C::nameOperator),   fixedTest<C>(&Item::type),
    fixedTest<C>(&Item::multisampled),         int32Test(&Item::rating, &C::ratingOperator),
    textTest(&Item::style, &C::styleOperator), textTest(&Item::user1, &C::user1Operator),
    textTest(&Item::user2, &C::user2Operator), textTest(&Item::user3, &C::user3Operator),
    textTest(&Item::user4, &C::user4Operator),
};

}  // namespace

bool C::matches(const Item& item) const {
    return matchesByTable<C, Item>(*this, kTests, item);
}

void C::setTemplate(const Item& item) {
    templateItem = item;
    trimTemplateTexts<C, Item>(*this, kTests);
}

TextString C::toCacheLine() const {
    return writeCriteriaLine<C, Item>(*this, kTests, false);
}

bool C::fromCacheLine(const TextString& line) {
    return readCriteriaLine<C, Item>(*this, kTests, 10, line);
}

void C::clear() {
    templateItem.clear();
}

bool C::isEmpty() const {
    return isEmptyByTable<C, Item>(*this, kTests);
}

bool C::isSameSearchAs(const C& other) const {
    return sameSearchByTable<C, Item>(*this, other, kTests);
}

}  // namespace Tool::Search
