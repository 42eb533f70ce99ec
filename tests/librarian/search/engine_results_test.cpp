// Tests of one engine's result lists: when they are searched, shared between
// lists with the same criteria, and in what order they list items.
#include <gtest/gtest.h>

#include "librarian/search/engine_fixture.h"

namespace {

using namespace librarian_testing;

TEST(EngineResultsTest, EmptyEngineAnswersAnEmptyValidList) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    // list() reads a list's state without searching, so before any request even the one list of an
    // empty engine is not valid.
    EXPECT_FALSE(engine.list(0).valid);
    const auto& list = engine.getResults(0);
    // getResults makes the list valid. No sort is counted when the engine holds no items.
    EXPECT_TRUE(list.valid);
    EXPECT_TRUE(list.results.empty());
    EXPECT_EQ(engine.sorts, 0);
}

TEST(EngineResultsTest, SecondRequestNeitherSearchesNorSorts) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    // The items are added as b, a and listed as a, b, so the order comes from the sort and not
    // from insertion.
    fillAsScanned(engine, std::vector{padNamed("b"), padNamed("a")});
    // The results are copied here because the second request answers by reference and could refill
    // the same list.
    const auto first = engine.getResults(3).results;
    const auto& again = engine.getResults(3);
    // Still one sort: the valid list 3 is answered as it stands.
    EXPECT_EQ(engine.sorts, 1);
    EXPECT_EQ(again.results, first);
    EXPECT_EQ(listedNames(again), (std::vector<std::string>{"a", "b"}));
}

TEST(EngineResultsTest, ListsWithEqualCriteriaShareOneSearch) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    // The ratings differ, but only the name test is set, so they play no part in what is matched.
    fillAsScanned(engine,
                  std::vector{padNamed("kick 2", 5), padNamed("Kick 1", 3), padNamed("snare", 5)});
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "kick";
    // Lists 0, 7 and 50 get equal criteria. Because one sort serves all three, the later lists
    // take the results of the first search.
    for (uint32_t sound : {0u, 7u, 50u}) engine.setCriteria(sound, criteria);
    const auto first = engine.getResults(0).results;
    EXPECT_EQ(engine.getResults(7).results, first);
    EXPECT_EQ(engine.getResults(50).results, first);
    EXPECT_EQ(engine.sorts, 1);
    // Matching ignores case, so both kicks match and snare does not; "kick 1" sorts before "kick
    // 2" after lower-casing.
    EXPECT_EQ(listedNames(engine.getResults(50)), (std::vector<std::string>{"Kick 1", "kick 2"}));
}

// The floats sit close to whole thousandths: 1.0001 and 1.0004 count as the same search, but
// 0.9999 and 1.0 do not, though they would round alike.
TEST(EngineResultsTest, SameSearchIgnoresPathAndThousandthsOfFloats) {
    struct Case {
        float a;
        float b;
        const char* otherPath;
        bool same;
    } cases[] = {
        {1.0f, 1.0f, "other.KQ_V_Pad", true},
        {1.0001f, 1.0004f, "", true},
        {0.9999f, 1.0f, "", false},
    };
    for (const Case& c : cases) {
        LibrarianPadCriteria_c a, b;
        a.getTemplate().soundLength = c.a;
        b.getTemplate().soundLength = c.b;
        // The first case changes only the path, and the search stays the same.
        b.getTemplate().path = c.otherPath;
        EXPECT_EQ(a.isSameSearchAs(b), c.same) << c.a << " " << c.b;
    }
    LibrarianPadCriteria_c a, b;
    a.getTemplate().name = "Kick";
    b.getTemplate().name = "KICK";
    EXPECT_TRUE(a.isSameSearchAs(b));
    // A different rating operator alone makes the searches differ, while names differing only in
    // case do not.
    b.ratingOperator = Less;
    EXPECT_FALSE(a.isSameSearchAs(b));
}

TEST(EngineResultsTest, SettingTheSameSearchKeepsTheListValid) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    fillAsScanned(engine, std::vector{padNamed("a")});
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().soundLength = 1.0001f;
    engine.setCriteria(0, criteria);
    // The list has to be searched and valid first, or the later checks of validity would prove
    // nothing.
    engine.getResults(0);
    criteria.getTemplate().soundLength = 1.0004f;
    engine.setCriteria(0, criteria);
    EXPECT_TRUE(engine.list(0).valid);
    criteria.getTemplate().soundLength = 0.9999f;
    engine.setCriteria(0, criteria);
    EXPECT_FALSE(engine.list(0).valid);
}

TEST(EngineResultsTest, SortsByLowerCasedNameShorterFirst) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    // Lower-cased, "ab" comes before "abc" and "banana" before "banana2": a name that is a prefix
    // of another sorts first.
    fillAsScanned(engine, std::vector{padNamed("banana2"), padNamed("Banana"), padNamed("abc"),
                                      padNamed("apple"), padNamed("BANANA"), padNamed("ab")});
    const auto names = listedNames(engine.getResults(0));
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "ab");
    EXPECT_EQ(names[1], "abc");
    EXPECT_EQ(names[2], "apple");
    // Banana and BANANA sort equal: their order is not defined.
    EXPECT_TRUE((names[3] == "Banana" && names[4] == "BANANA") ||
                (names[3] == "BANANA" && names[4] == "Banana"));
    EXPECT_EQ(names[5], "banana2");
}

TEST(EngineResultsTest, IndexBeyondTheListsAnswersAnEmptyListAndIgnoresCriteria) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    fillAsScanned(engine, std::vector{padNamed("a")});
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "a";
    // kPadEngineLists is one past the last list, so this setCriteria has no effect.
    engine.setCriteria(kPadEngineLists, criteria);
    const auto& list = engine.getResults(kPadEngineLists);
    EXPECT_TRUE(list.valid);
    EXPECT_TRUE(list.results.empty());
    EXPECT_TRUE(list.criteria.isEmpty());
}

TEST(EngineResultsTest, ResetListsClearsTemplatesKeepsOperatorsAndInvalidates) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    fillAsScanned(engine, std::vector{padNamed("a")});
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "a";
    // The operator is set here so the check after the reset can show it survives.
    criteria.nameOperator = Equals;
    engine.setCriteria(2, criteria);
    engine.getResults(2);
    engine.resetLists();
    EXPECT_FALSE(engine.list(2).valid);
    EXPECT_TRUE(engine.list(2).results.empty());
    EXPECT_TRUE(engine.list(2).criteria.isEmpty());
    EXPECT_EQ(engine.list(2).criteria.nameOperator, Equals);
}

TEST(EngineResultsTest, ItemsKeepTheirAddressAndChangesAreCounted) {
    LibrarianKindGlobals shared;
    CountingPadEngine engine(shared);
    fillAsScanned(engine, std::vector{padNamed("a")});
    const LibrarianPadItem_c* first = engine.items().front().get();
    const uint64_t before = engine.changeCount();
    // Each addItem counts once, here 100 changes. The first item keeps its address because items
    // are held through pointers, which growing the container does not move.
    for (int i = 0; i < 100; ++i) engine.addItem(padNamed("b"), false);
    EXPECT_EQ(engine.items().front().get(), first);
    EXPECT_EQ(engine.changeCount(), before + 100);
}

}  // namespace
