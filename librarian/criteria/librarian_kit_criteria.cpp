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

CriteriaTable<C, Item> C::tests() {
    return kTests;
}

}  // namespace Tool::Search
