// A program row defined from a table of rows: each kind reaches its typed
// definer with the row's range, decimals or width, default, curve and flags.
#include "framework/base/params/parameter_row.h"

#include <gtest/gtest.h>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"

namespace {

// numberRow takes name, unit, min, max, decimals, default, curve and an infinite-at-max flag: here
// 4 to 4001 at three decimals with default 100.
constexpr ParameterRow kRows[] = {
    numberRow("Time", "sec", 4, 4001, 3, 100, 4.0f, true),
    listRow("Mode", "", -1, 1, 4, 0, "Low Mid High"),
    onOffRow("Switch", 1),
    numberRow("Plain", "", 0, 10, 0, 20),
};

TEST(ParameterRowTest, DefinesEachKindFromItsRow) {
    // Set id, one program slot and four parameters; getSlot gives that slot's row of parameters,
    // indexed by column.
    ParaSet_c set(0x54535430, 1, 4);
    Parameter_c* row = set.getSlot(0);
    // Each of the four table rows defines the parameter at the same index.
    defineParameterRows(row, kRows, 4);

    EXPECT_EQ(row[0].getKind(), kKindNumber);
    EXPECT_EQ(row[0].getMax(), 4001);
    EXPECT_EQ(row[0].getDecimals(), 3);
    EXPECT_FLOAT_EQ(row[0].getCurve(), 4.0f);
    // The default 100 at three decimals scales to 0.1.
    EXPECT_FLOAT_EQ(row[0].getScaledValue(), 0.1f);
    row[0].setValue(4001);
    // The flag makes the maximum 4001 the infinite value.
    EXPECT_TRUE(row[0].isInfinite());

    EXPECT_EQ(row[1].getKind(), kKindList);
    EXPECT_EQ(row[1].getMin(), -1);
    // For a list, getDecimals reads back the item width.
    EXPECT_EQ(row[1].getDecimals(), 4);
    char item[Parameter_c::kItemNameLength];
    // The default 0 of a list whose minimum is -1 is item index 1, "Mid ", padded to the width 4.
    row[1].getItemName(item);
    EXPECT_STREQ(item, "Mid ");

    EXPECT_EQ(row[2].getKind(), kKindOnOff);
    EXPECT_TRUE(row[2].isOn());

    EXPECT_EQ(row[3].getValue(), 10);  // the default is limited to the range
    row[3].setValue(10);
    // Without the flag the maximum stays a plain number.
    EXPECT_FALSE(row[3].isInfinite());
}

TEST(ParameterRowTest, LevelAndPanRowsDefineTheirKinds) {
    constexpr ParameterRow rows[] = {
        decibelRow("Level", -60, 6, 0, true),
        decibelRow("Trim", -12, 12, 5, false),
        panRow("Pan"),
    };
    ParaSet_c set(0x54535430, 1, 3);
    Parameter_c* row = set.getSlot(0);
    defineParameterRows(row, rows, 3);

    EXPECT_EQ(row[0].getKind(), kKindDecibel);
    // -60 dB at 0.2 dB per step is -300, so -301 is the extra minus-infinity step.
    EXPECT_EQ(row[0].getMin(), -301);  // one step below -60 dB: "-oo"
    EXPECT_EQ(row[0].getMax(), 30);
    // The default 0 dB is unity gain, and the minus-infinity step gives 0.
    EXPECT_FLOAT_EQ(row[0].getGain(), 1.0f);
    row[0].setValue(-301);
    EXPECT_TRUE(row[0].isInfinite());
    EXPECT_FLOAT_EQ(row[0].getGain(), 0.0f);
    // Without the flag the minimum is exactly -12 dB, that is -60 steps; the default 5 steps is 1
    // dB.
    EXPECT_EQ(row[1].getMin(), -60);
    EXPECT_EQ(row[1].getValue(), 5);
    EXPECT_FALSE(set.getDescriptor(1)->flags.test(kFlagMinusInfinity));

    EXPECT_EQ(row[2].getKind(), kKindPan);
    EXPECT_EQ(row[2].getMin(), -100);
    EXPECT_EQ(row[2].getDecimals(), 2);
}

TEST(ParameterRowTest, NoteAndTextRowsDefineTheirKinds) {
    constexpr ParameterRow rows[] = {
        noteRow("Zone Hi", 0, 128, 127),
        textRow("Filename", true),
        textRow("Command", false),
    };
    ParaSet_c set(0x54535430, 1, 3);
    Parameter_c* row = set.getSlot(0);
    defineParameterRows(row, rows, 3);

    EXPECT_EQ(row[0].getKind(), kKindNote);
    // 128 is one past the last note, the "all" value, while the default is the top note 127.
    EXPECT_EQ(row[0].getMax(), 128);
    EXPECT_EQ(row[0].getValue(), 127);

    EXPECT_EQ(row[1].getKind(), kKindText);
    EXPECT_STREQ(row[1].getText(), "");
    // textRow's flag is the file-name-only flag; neither text row has a default, so the text
    // starts empty.
    EXPECT_TRUE(set.getDescriptor(1)->flags.test(kFlagFileNameOnly));
    EXPECT_FALSE(set.getDescriptor(2)->flags.test(kFlagFileNameOnly));
}

// A null-terminated list of alternative item runs, laid out like the items at width 3.
constexpr const char* const kOlderNames[] = {"L  M  H  ", nullptr};

constexpr ParameterRow kMoreRows[] = {
    fileNameRow("Kit Path"),
    midiChannelRow("Channel", 0, 16, 16),
    listRow("Size", "", 0, 2, 3, 0, "lowmidhi ", kOlderNames),
};

TEST(ParameterRowTest, FileNamesChannelsAndOlderItemNames) {
    ParaSet_c set(0x54535430, 1, 3);
    Parameter_c* row = set.getSlot(0);
    defineParameterRows(row, kMoreRows, 3);

    EXPECT_EQ(row[0].getKind(), kKindText);
    EXPECT_TRUE(row[0].getDescriptor()->flags.test(kFlagFileNameOnly));
    EXPECT_TRUE(row[0].getDescriptor()->flags.test(kFlagNoExtension));

    EXPECT_EQ(row[1].getKind(), kKindMidiChannel);
    // The default 16 is the maximum, the "all" channel.
    EXPECT_EQ(row[1].getValue(), 16);

    // "H  " is found only among the older names and selects index 2; "mid" matches the current
    // items.
    row[2].selectItem("H  ");
    EXPECT_EQ(row[2].getValue(), 2);
    row[2].selectItem("mid");
    EXPECT_EQ(row[2].getValue(), 1);
}

TEST(ParameterRowTest, StateUndefinedWidthAndInfiniteListRows) {
    constexpr ParameterRow rows[] = {
        stateRow("Page", 0, 3, 2),
        undefinedRow(),
        withDisplayWidth(numberRow("Amount", "", -10000, 10000, 4, 0), 5),
        withInfiniteAtMax(listRow("Voices", "", 1, 3, 4, 3, "mono  2 full")),
    };
    ParaSet_c set(0x54535430, 1, 4);
    Parameter_c* row = set.getSlot(0);
    defineParameterRows(row, rows, 4);
    char text[Parameter_c::kTextBufferLength];

    // stateRow defines an unsaved integer, with default 2 inside 0 to 3.
    EXPECT_EQ(row[0].getKind(), kKindUnsaved);
    EXPECT_EQ(row[0].getValue(), 2);
    // undefinedRow leaves the parameter undefined and nameless, yet it still takes four bytes in
    // the slot data below.
    EXPECT_EQ(row[1].getKind(), kKindNone);
    EXPECT_EQ(set.getDescriptor(1)->name, nullptr);

    row[2].setValue(-1234);
    row[2].getDisplayText(text, sizeof text);
    EXPECT_STREQ(text, "-0.123");  // five characters besides the sign
    // The list's default 3 equals its maximum, which withInfiniteAtMax made infinite.
    row[3].getDisplayText(text, sizeof text);
    EXPECT_STREQ(text, "oo");
    // Header, the state's estimate, the undefined integer, the number, the
    // list's count and its padded item name.
    EXPECT_EQ(set.getSlotDataSize(0), 12 + 4 + 4 + 4 + (4 + 8));
}

TEST(ParameterRowTest, NullRowsOrParametersDefineNothing) {
    ParaSet_c set(0x54535430, 1, 1);
    // Neither a null table nor a null parameter pointer defines anything or fails.
    defineParameterRows(set.getSlot(0), nullptr, 1);
    defineParameterRows(nullptr, kRows, 1);
    EXPECT_EQ(set.getSlot(0)[0].getKind(), kKindNone);
}

}  // namespace
