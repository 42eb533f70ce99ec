// The tests of LibrarianLoopCriteria_c, in the order of the item's line fields.
#include "librarian/criteria/librarian_loop_criteria.h"

#include <array>

#include "librarian/criteria/criteria_tests.h"

namespace Tool::Search {

namespace {

using C = LibrarianLoopCriteria_c;
using Item = LibrarianLoopItem_c;

// Row order is the line format: writeCriteriaLine writes the operators in this order and
// readCriteriaLine reads them back after the item's 14 fields, so a loop criteria line needs at
// least 14 + 13 + 1 = 28 fields. Tempo is the only float test.
const std::array kTests{
    textTest(&Item::name, &C::nameOperator),
    int32Test(&Item::bars, &C::barsOperator),
    int32Test(&Item::rating, &C::ratingOperator),
    int32Test(&Item::sampleRate, &C::sampleRateOperator),
    int32Test(&Item::bitDepth, &C::bitDepthOperator),
    float32Test(&Item::tempo, &C::tempoOperator),
    int32Test(&Item::slices, &C::slicesOperator),
    int32Test(&Item::channels, &C::channelsOperator),
    textTest(&Item::description, &C::descriptionOperator),
    textTest(&Item::user1, &C::user1Operator),
    textTest(&Item::user2, &C::user2Operator),
    textTest(&Item::user3, &C::user3Operator),
    textTest(&Item::user4, &C::user4Operator),
};

}  // namespace

// The span views the static table, so it stays valid after this returns and can be fetched on
// every match.
CriteriaTable<C, Item> C::tests() {
    return kTests;
}

}  // namespace Tool::Search
