// Filling the six helper menus' values from the engines' items.
#include "gui/editor/librarian/search_helpers.h"

#include <set>
#include <string>

#include "framework/base/text/text_string.h"

namespace GUI {

namespace {

// The distinct lower-cased texts of one field over the items.
template <typename Items, typename Field>
std::set<std::string> lowerCasedValues(const Items& items, Field field) {
    // The set drops repeated texts and keeps them sorted: "Funk", "funk" and "FUNK" give one
    // "funk".
    std::set<std::string> values;
    for (const auto& item : items) {
        // The items are dereferenced and read through a member pointer, so one template serves
        // every item type and text field.
        TextString text((*item).*field);
        values.insert(text.toLower());
    }
    return values;
}

}  // namespace

void fillSearchHelpers(SearchHelpers& helpers, const Tool::Search::PadEngine& pads,
                       const Tool::Search::LoopEngine& loops, const Tool::Search::KitEngine& kits) {
    using namespace Tool::Search;
    // Each listener's values are replaced wholesale. A menu shows them only once attachMenu or
    // addName refills it.
    helpers.padDescription.setNames(
        lowerCasedValues(pads.items(), &LibrarianPadItem_c::description));
    helpers.padUser1.setNames(lowerCasedValues(pads.items(), &LibrarianPadItem_c::user1));
    helpers.loopDescription.setNames(
        lowerCasedValues(loops.items(), &LibrarianLoopItem_c::description));
    helpers.loopUser1.setNames(lowerCasedValues(loops.items(), &LibrarianLoopItem_c::user1));
    helpers.kitStyle.setNames(lowerCasedValues(kits.items(), &LibrarianKitItem_c::style));
    helpers.kitUser1.setNames(lowerCasedValues(kits.items(), &LibrarianKitItem_c::user1));
}

}  // namespace GUI
