// Tests that a search, which settles most items by their lower-cased names
// alone, selects exactly the items its criteria match, under Match All and
// Match Any, whatever the name test's operator and the other tests set.
#include <gtest/gtest.h>

#include <algorithm>

#include "librarian/search/engine_fixture.h"

namespace {

using namespace librarian_testing;

struct SearchCase {
    const char* name;
    int32_t nameOperator;
    bool matchAll;
    int32_t rating;
};

const std::vector<LibrarianPadItem_c> kLibrary{
    padNamed("Kick 1", 5), padNamed(" kick 2 ", 2), padNamed("SNARE kick", 4),
    padNamed("snare", 3),  padNamed("hat", 5),      padNamed("KICKER", 1),
    padNamed("", 4),       padNamed("k", -1),       padNamed("tom  ", 3),
};

// What the criteria match, item by item, in name order (the names differ
// after lower-casing, so the order is defined).
std::vector<std::string> matchedNames(const LibrarianPadCriteria_c& criteria) {
    std::vector<const LibrarianPadItem_c*> matched;
    for (const LibrarianPadItem_c& item : kLibrary) {
        if (criteria.matches(item)) matched.push_back(&item);
    }
    std::sort(matched.begin(), matched.end(),
              [](const auto* a, const auto* b) { return a->name.compareTo(b->name, false) < 0; });
    std::vector<std::string> names;
    for (const auto* item : matched) names.push_back(item->name);
    return names;
}

TEST(EngineSearchTest, SelectsExactlyTheItemsTheCriteriaMatch) {
    const SearchCase cases[] = {
        {"kick", Contains, true, -1},   {"kick", Contains, false, -1},
        {"kick", Contains, true, 3},    {"kick", Contains, false, 3},
        {"KICK 2", Equals, true, -1},   {"kick 2", Equals, false, 4},
        {"kick", BeginsWith, false, 4}, {"snare", BeginsWith, true, -1},
        {"", Contains, false, 3},       {"", Contains, true, 4},
        {"kick", 7, true, 3},           {"kick", 7, false, -1},
        {"kick", 7, true, -1},          {"tom", Equals, true, 3},
        {"zzz", Contains, false, 5},    {"K", Contains, true, 2},
    };
    for (const SearchCase& c : cases) {
        LibrarianKindGlobals shared;
        PadEngine engine(kPadEngineLists, shared);
        fillAsScanned(engine, kLibrary);
        LibrarianPadCriteria_c criteria;
        criteria.getTemplate().name = c.name;
        criteria.getTemplate().rating = c.rating;
        criteria.nameOperator = c.nameOperator;
        criteria.matchAll = c.matchAll;
        engine.setCriteria(0, criteria);
        EXPECT_EQ(listedNames(engine.getResults(0)), matchedNames(criteria))
            << '"' << c.name << "\" operator " << c.nameOperator << " matchAll " << c.matchAll
            << " rating " << c.rating;
    }
}

}  // namespace
