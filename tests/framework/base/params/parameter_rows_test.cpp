// Parameter tables as rows: each shape reaches its definer with the row's
// values, a table fills slot 0 and is copied into every slot, and a table
// never defines a set twice or past its end.
#include "framework/base/params/parameter_rows.h"

#include <gtest/gtest.h>

#include "framework/base/params/para_set.h"

namespace {

using namespace parameter_rows;

// This numeric shape takes the curve before the range: min 40, max 20000, no decimals, default
// 20000 and the infinity flag.
constexpr ParameterRow kRows[] = {
    numeric("Cutoff", "Hz", 4.0f, 40, 20000, 0, 20000, true),
    list("Type ", "", 1, 3, 4, 2, "LP12HP12BP12"),
    onOff("OffOn", 1),
    decibel("Level", -60, 6, 0, true),
    pan("Pan"),
};

TEST(ParameterRowsTest, EachShapeDefinesItsKind) {
    ParaSet_c set(0x54535430, 3, 5);
    // The row count comes from the array itself and here fits the set's five parameters.
    ASSERT_TRUE(defineParameterTable(&set, kRows));
    const ParameterDescriptor* cutoff = set.getDescriptor(0);
    EXPECT_EQ(cutoff->kind, kKindNumber);
    EXPECT_STREQ(cutoff->unit, "Hz");
    EXPECT_FLOAT_EQ(cutoff->curve, 4.0f);
    EXPECT_EQ(cutoff->max, 20000);
    EXPECT_TRUE(cutoff->flags.test(kFlagInfinity));
    const ParameterDescriptor* type = set.getDescriptor(1);
    EXPECT_EQ(type->kind, kKindList);
    EXPECT_EQ(type->decimals, 4);
    EXPECT_STREQ(type->itemText, "LP12HP12BP12");
    EXPECT_EQ(set.getDescriptor(2)->kind, kKindOnOff);
    const ParameterDescriptor* level = set.getDescriptor(3);
    EXPECT_EQ(level->kind, kKindDecibel);
    // -60 dB at 0.2 dB per step is -300; one step lower stands for minus infinity.
    EXPECT_EQ(level->min, -301);
    EXPECT_EQ(level->max, 30);
    EXPECT_TRUE(level->flags.test(kFlagMinusInfinity));
    EXPECT_EQ(set.getDescriptor(4)->kind, kKindPan);
    // The defaults land in each of the three slots, not only in slot 0.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(set.getValue(slot, 0), 20000);
        EXPECT_EQ(set.getValue(slot, 1), 2);
        EXPECT_EQ(set.getValue(slot, 2), 1);
    }
    EXPECT_TRUE(set.isDefined());
}

TEST(ParameterRowsTest, TableDefinesASetOnlyOnce) {
    ParaSet_c set(0x54535430, 1, 5);
    ASSERT_TRUE(defineParameterTable(&set, kRows));
    set.setValue(0, 0, 100);
    // A set already defined is refused and keeps the value written since.
    EXPECT_FALSE(defineParameterTable(&set, kRows));
    EXPECT_EQ(set.getValue(0, 0), 100);
    // A null set is refused too.
    EXPECT_FALSE(defineParameterTable(nullptr, kRows));
}

TEST(ParameterRowsTest, TableLongerThanTheSetDefinesNothing) {
    ParaSet_c set(0x54535430, 1, 4);
    // Five rows do not fit four parameters, and not even part of the table is defined.
    EXPECT_FALSE(defineParameterTable(&set, kRows));
    EXPECT_FALSE(set.isDefined());
}

}  // namespace
