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

bool C::matches(const Item& item) const {
    return matchesByTable<C, Item>(*this, kTests, item);
}

void C::setTemplate(const Item& item) {
    templateItem = item;
    trimTemplateTexts<C, Item>(*this, kTests);
}

TextString C::toCacheLine() const {
    return writeCriteriaLine<C, Item>(*this, kTests, true);
}

bool C::fromCacheLine(const TextString& line) {
    return readCriteriaLine<C, Item>(*this, kTests, 4, line);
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
