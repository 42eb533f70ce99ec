// Parameter-table entries: part codes, names and the callback.
#include "framework/engine/params/epas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PartCodeCase {
    int code;
    int part;
    bool selects;
};

// Gives each parameterised case a readable name in test output.
void PrintTo(const PartCodeCase& c, std::ostream* os) {
    *os << "code " << c.code;
}

class EPASPartCodeTest : public testing::TestWithParam<PartCodeCase> {};

TEST_P(EPASPartCodeTest, CodeGivesPartAndSelection) {
    const PartCodeCase& c = GetParam();
    EPAS_c entry;
    // Part codes below 1000, including -1, are the part itself and select it. Codes of 1000 + n
    // give part n without selecting it.
    entry.define(7, "Level", 0, c.code, 0, nullptr, 3, 0, -1);
    EXPECT_EQ(entry.part, c.part);
    EXPECT_EQ(entry.selectsPart, c.selects);
}

INSTANTIATE_TEST_SUITE_P(Codes, EPASPartCodeTest,
                         testing::Values(PartCodeCase{0, 0, true}, PartCodeCase{1000, 0, false},
                                         PartCodeCase{-1, -1, true}, PartCodeCase{434, 434, true},
                                         PartCodeCase{1005, 5, false},
                                         PartCodeCase{999, 999, true}));

TEST(EPASTest, FreshEntryHoldsTheInitialValues) {
    const EPAS_c entry;
    // A fresh entry has index 0, no name, no owner, no callback, group -1 and callback tag -1.
    EXPECT_EQ(entry.index, 0);
    EXPECT_FALSE(entry.hasName());
    EXPECT_EQ(entry.owner, nullptr);
    EXPECT_EQ(entry.groupNumber, -1);
    EXPECT_FALSE(entry.hasCallback());
    EXPECT_EQ(entry.callbackTag, -1);
}

TEST(EPASTest, DefineStoresEveryField) {
    EPAS_c entry;
    auto* owner = reinterpret_cast<Part_c*>(&entry);  // only compared, never used
    // The arguments are index, name, naming flag, part code, slot group, owner, parameter id,
    // not-automatable flag and group number.
    entry.define(4489, "Cutoff", 1, 12, 3, owner, 42, 1, 5);
    EXPECT_EQ(entry.index, 4489);
    EXPECT_EQ(entry.name, "Cutoff");
    EXPECT_EQ(entry.namingFlag, 1);
    EXPECT_EQ(entry.slotGroup, 3);
    EXPECT_EQ(entry.owner, owner);
    EXPECT_EQ(entry.parameterId, 42);
    EXPECT_EQ(entry.notAutomatable, 1);
    EXPECT_EQ(entry.groupNumber, 5);
    entry.setOwner(nullptr);
    EXPECT_EQ(entry.owner, nullptr);
}

TEST(EPASTest, EmptyNameGivesNoName) {
    EPAS_c entry;
    // An empty name still defines the entry, but hasName answers false.
    entry.define(3, "", 0, 0, 0, nullptr, 1, 0, -1);
    EXPECT_EQ(entry.index, 3);
    EXPECT_FALSE(entry.hasName());
    EXPECT_EQ(entry.name, "");
}

TEST(EPASTest, NullNameLeavesTheEntryAsItWas) {
    EPAS_c entry;
    // A null name rejects the whole define, so every field keeps its initial value.
    entry.define(9, nullptr, 1, 1000, 2, nullptr, 4, 1, 3);
    EXPECT_EQ(entry.index, 0);
    EXPECT_EQ(entry.part, 0);
    EXPECT_FALSE(entry.selectsPart);
    EXPECT_EQ(entry.parameterId, 0);
}

TEST(EPASTest, CallbackGetsIndexOwnerAndParameter) {
    EPAS_c entry;
    int seenIndex = -1, seenId = -1;
    // seenOwner starts non-null so the test can show the callback really passes the null owner.
    Part_c* seenOwner = reinterpret_cast<Part_c*>(&seenIndex);
    entry.define(12, "Pan", 0, 0, 0, nullptr, 8, 0, -1, [&](int index, Part_c* owner, int id) {
        seenIndex = index;
        seenOwner = owner;
        seenId = id;
    });
    // invoke answers true once the callback has run with the entry's index, owner and parameter
    // id. An entry without a callback answers false.
    EXPECT_TRUE(entry.invoke(12));
    EXPECT_EQ(seenIndex, 12);
    EXPECT_EQ(seenOwner, nullptr);
    EXPECT_EQ(seenId, 8);
    EPAS_c none;
    EXPECT_FALSE(none.invoke(0));
}

}  // namespace
