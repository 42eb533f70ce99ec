// Tests of the parameter set: rows, descriptors, resets, the copy of the
// first row, locking and the (slot, parameter) value operations.
#include "framework/base/params/para_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kTestId = 0x54455354;  // "TEST"

// A set of `programs` slots with a level (default 10) and a name (default "Init").
void defineLevelAndName(ParaSet_c& set) {
    // Definitions go on slot 0 only, and replicateFirstSlot spreads them; the fresh-set test shows
    // slot 1 has no descriptor before that.
    Parameter_c* row = set.getSlot(0);
    row[0].defineNumeric("Level", "", 0, 0, 100, 0, 10, 0);
    row[1].defineString("Name", false, false, "Init");
    set.replicateFirstSlot();
}

// Every slot's level set to 50 + slot.
void scatterLevels(ParaSet_c& set) {
    // Distinct levels per slot let a reset be seen slot by slot.
    for (int s = 0; s < set.getSlotCount(); ++s) set.setValue(s, 0, 50 + s);
}

}  // namespace

// Only slot 0's parameters are bound to the set's descriptors at first; other slots stay null
// until replication. An undefined descriptor has kind kKindNone and decimalScale 1. The order
// starts at -1.
TEST(ParaSetTest, FreshSetBindsOnlyTheFirstRow) {
    ParaSet_c set(kTestId, 3, 2);
    EXPECT_TRUE(set.isValid());
    EXPECT_FALSE(set.isDefined());
    EXPECT_FALSE(set.isLocked());
    EXPECT_EQ(set.getBlockOrder(), -1);
    EXPECT_EQ(set.getSlot(0)[1].getDescriptor(), set.getDescriptor(1));
    EXPECT_EQ(set.getSlot(1)[0].getDescriptor(), nullptr);
    EXPECT_EQ(set.getDescriptor(0)->kind, kKindNone);
    EXPECT_EQ(set.getDescriptor(0)->decimalScale, 1);
}

// With zero or negative parameters the set is invalid and every call does nothing: getValue gives
// 0, sizes and byte counts are 0, and resets or replication leave it undefined.
TEST(ParaSetTest, SetWithoutParametersIsNotValid) {
    for (int parameters : {0, -3}) {
        ParaSet_c set(kTestId, 4, parameters);
        EXPECT_FALSE(set.isValid());
        EXPECT_EQ(set.getSlot(0), nullptr);
        set.setValue(0, 0, 5);
        EXPECT_EQ(set.getValue(0, 0), 0);
        set.resetAllSlots();
        set.replicateFirstSlot();
        EXPECT_FALSE(set.isDefined());
        int32_t block[8] = {};
        EXPECT_EQ(set.getSlotDataSize(0), 0);
        EXPECT_EQ(set.writeSlot(block, sizeof block, 0), 0);
        EXPECT_EQ(set.readSlot(block, sizeof block, 0), 0);
    }
}

// Replication copies text per slot, so changing slot 3's name leaves slot 0 at "Init".
TEST(ParaSetTest, ReplicateGivesEverySlotItsOwnText) {
    ParaSet_c set(kTestId, 5, 2);
    defineLevelAndName(set);
    EXPECT_TRUE(set.isDefined());
    for (int s = 0; s < 5; ++s) EXPECT_EQ(set.getValue(s, 0), 10) << s;
    set.setText(3, 1, "Changed");
    std::string text;
    set.getTextString(0, 1, text);
    EXPECT_EQ(text, "Init");
    set.getTextString(3, 1, text);
    EXPECT_EQ(text, "Changed");
}

// Float arrays are copied into separate buffers, so writing slot 2's array leaves slot 0's at
// 1.25.
TEST(ParaSetTest, ReplicateCopiesFloatArrays) {
    ParaSet_c set(kTestId, 3, 1);
    set.getSlot(0)[0].defineFloatArray("Table", 3);
    set.getSlot(0)[0].setFloat(2, 1.25f);
    set.replicateFirstSlot();
    EXPECT_EQ(set.getSlot(2)[0].getFloat(2), 1.25f);
    set.getSlot(2)[0].setFloat(2, 7.0f);
    EXPECT_EQ(set.getSlot(0)[0].getFloat(2), 1.25f);
    EXPECT_NE(set.getSlot(2)[0].getFloatArray(), set.getSlot(0)[0].getFloatArray());
}

// resetSlots(first, end) limits end to the slot count, and a first beyond the slots resets
// nothing. An inverted pair (5, 3) resets only slot end - 1 = 2. A negative first with end 0
// resets slot 0, though (0, 0) resets none.
TEST(ParaSetTest, ResetSlotsRanges) {
    struct Case {
        const char* what;
        int slots, first, end;
        int resetFirst, resetEnd;  // slots expected back at the default
    };
    const Case cases[] = {
        {"inverted range resets end - 1", 8, 5, 3, 2, 3},
        {"beyond the slot count", 440, 0, 1000, 0, 440},
        {"empty at zero", 8, 0, 0, 0, 0},
        {"negative first", 8, -5, 0, 0, 1},
        {"plain range", 8, 2, 5, 2, 5},
        {"first beyond the slots", 8, 9, 12, 0, 0},
    };
    for (const Case& c : cases) {
        ParaSet_c set(kTestId, c.slots, 2);
        defineLevelAndName(set);
        scatterLevels(set);
        set.resetSlots(c.first, c.end);
        for (int s = 0; s < c.slots; ++s) {
            const bool reset = s >= c.resetFirst && s < c.resetEnd;
            // Reset slots read the default 10; the others keep 50 + slot from scatterLevels.
            EXPECT_EQ(set.getValue(s, 0), reset ? 10 : 50 + s) << c.what << ", slot " << s;
        }
    }
}

// resetSlot(-1) resets slot 0 alone; slot 1 keeps 51.
TEST(ParaSetTest, ResetSlotOfMinusOneResetsSlotZero) {
    ParaSet_c set(kTestId, 4, 2);
    defineLevelAndName(set);
    scatterLevels(set);
    set.resetSlot(-1);
    EXPECT_EQ(set.getValue(0, 0), 10);
    EXPECT_EQ(set.getValue(1, 0), 51);
    set.resetAllSlots();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(set.getValue(s, 0), 10);
}

// Locking blocks resetAllSlots, and unlocking lets the next reset through.
TEST(ParaSetTest, LockedSetIgnoresResets) {
    ParaSet_c set(kTestId, 4, 2);
    defineLevelAndName(set);
    scatterLevels(set);
    set.setLocked(true);
    set.resetAllSlots();
    EXPECT_EQ(set.getValue(2, 0), 52);
    set.setLocked(false);
    set.resetAllSlots();
    EXPECT_EQ(set.getValue(2, 0), 10);
}

// Out-of-range slots are ignored on writes and give null or empty text on reads. Parameter numbers
// are limited instead: -3 becomes 0, and 9 becomes the last parameter, 1.
TEST(ParaSetTest, SlotAndParameterArguments) {
    ParaSet_c set(kTestId, 4, 2);
    defineLevelAndName(set);
    EXPECT_TRUE(set.isValidSlot(3));
    EXPECT_FALSE(set.isValidSlot(4));
    EXPECT_FALSE(set.isValidSlot(-1));
    EXPECT_EQ(set.getSlot(4), nullptr);
    set.setValue(4, 0, 77);  // no such slot: nothing happens
    set.setValue(-1, 0, 77);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(set.getValue(s, 0), 10);
    set.setValue(1, -3, 40);  // a negative index means parameter 0
    EXPECT_EQ(set.getValue(1, 0), 40);
    set.setText(1, 9, "Last");  // limited to the last parameter
    char text[32];
    set.getText(1, 1, text, sizeof text);
    EXPECT_STREQ(text, "Last");
    set.getText(7, 1, text, sizeof text);
    EXPECT_STREQ(text, "");
    char name[Parameter_c::kNameLength];
    set.getName(0, 1, name);
    EXPECT_STREQ(name, "Name");
}

// Value 30 on the decibel parameter displays "6.0", and its gain is near 2, as 6 dB is about
// double amplitude. Time has one decimal: normalized 0.5 gives 500, which scales to 50.0.
// setMaximum on slot 1 limits its value to 100 and leaves slot 0's maximum at 1000, so limits are
// held per slot.
TEST(ParaSetTest, ValueOperationsForwardToTheParameter) {
    ParaSet_c set(kTestId, 2, 3);
    Parameter_c* row = set.getSlot(0);
    row[0].defineDecibel("Volume", -48, 6, 0, true);
    row[1].defineOnOff("Switch", 0);
    row[2].defineNumeric("Time", "ms", 0, 0, 1000, 1, 0, 0);
    set.replicateFirstSlot();
    set.setValue(1, 0, 30);
    EXPECT_NEAR(set.getGain(1, 0), 2.0f, 1e-5f);
    set.setOn(1, 1, true);
    EXPECT_TRUE(set.isOn(1, 1));
    EXPECT_FALSE(set.isOn(0, 1));
    set.setNormalized(1, 2, 0.5f);
    EXPECT_EQ(set.getValue(1, 2), 500);
    EXPECT_FLOAT_EQ(set.getScaledValue(1, 2), 50.0f);
    EXPECT_FLOAT_EQ(set.getNormalized(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(set.calcNormalized(1, 2), 0.5f);
    EXPECT_NEAR(set.getStep(2, 1), 0.001001f, 1e-8f);
    set.setMaximum(1, 2, 100);
    EXPECT_EQ(set.getValue(1, 2), 100);
    EXPECT_EQ(set.getSlot(0)[2].getMax(), 1000);
    set.setMinimum(1, 2, 20);
    EXPECT_EQ(set.getSlot(1)[2].getMin(), 20);
    char unit[Parameter_c::kNameLength] = "";
    set.getUnit(1, 0, unit);
    EXPECT_STREQ(unit, "dB");
    char display[32];
    set.getDisplayText(1, 0, display, sizeof display);
    EXPECT_STREQ(display, "6.0");
    // The switch's item "On " is found at index 1.
    EXPECT_EQ(set.findItem(0, 1, "On "), 1);
}
