// The tests of LibrarianMidiCriteria_c, in the order of the item's line fields.
#include "librarian/criteria/librarian_midi_criteria.h"

#include <array>

#include "librarian/criteria/criteria_tests.h"

namespace Tool::Search {

namespace {

using C = LibrarianMidiCriteria_c;
using Item = LibrarianMidiItem_c;

const std::array kTests{
    textTest(&Item::name, &C::nameOperator),
    fixedTest<C>(&Item::category),
    int32Test(&Item::tempo, &C::tempoOperator),
};

}  // namespace

CriteriaTable<C, Item> C::tests() {
    return kTests;
}

}  // namespace Tool::Search
