// The instrument-wide settings: the table's shape and item texts, the MIDI
// channels and levels as shown, the editor state that blocks neither carry
// nor reset, and rows that come back byte for byte.
#include "instrument/settings/vintrel_glo.h"

#include <gtest/gtest.h>

#include "instrument/settings/settings_part_support.h"

namespace {

using instrument_test::blockOf;
using instrument_test::DefinedPart;
using instrument_test::shown;

// One expected descriptor line: the parameter index, its exact name, kind and range, and the value
// a fresh part holds for it in slot 0.
struct Row {
    int index;
    const char* name;
    int kind;
    int min;
    int max;
    int defaultValue;
};

// Checks a sample of rows at the edges of each group, not all 91, plus the tuning's unit and the
// import path's flags.
TEST(VintrelGloTest, TableHasTheStoredLayout) {
    DefinedPart<VintrelGlo_c> glo;
    ASSERT_NE(glo.set, nullptr);
    EXPECT_TRUE(glo.part.createdSet());
    EXPECT_EQ(glo.set->getPartId(), 0x53594832);
    EXPECT_EQ(glo.set->getParameterCount(), 91);
    // The exception list is empty, so every one of the 91 parameters must have a descriptor.
    instrument_test::expectAllDefinedExcept(*glo.set, {});
    // The ranges follow a stride. Kit entries step by 16 (kit 0 is 0..16, kit 2 is 32..48). Loop
    // entries step by 64 (loop 0 is 51..115, so loop 5 is 51+5*64=371 .. 115+5*64=435). Each of
    // these defaults to its minimum.
    const Row rows[] = {
        {0, "Version", kKindNumber, 200, 9900, 200},
        {1, "Last Edited Ins kit 0", kKindNumber, 0, 16, 0},
        {3, "Last Edited Ins kit 2", kKindNumber, 32, 48, 32},
        {4, "Last Edited Ins loop 0", kKindNumber, 51, 115, 51},
        {9, "Last Edited Ins loop 5", kKindNumber, 371, 435, 371},
        {10, "MIDI channel Kit", kKindMidiChannel, 0, 16, 0},
        {16, "MIDI channel Loop", kKindMidiChannel, 0, 16, 15},
        {22, "Edited Slice", kKindNumber, 0, 63, 0},
        {28, "Import Loop Path", kKindText, 0, 0, 0},
        {30, "Loo Ins Fx Selector", kKindList, 0, 2, 0},
        {31, "Kit Volume", kKindDecibel, -181, 30, 0},
        {37, "Loop Volume", kKindDecibel, -181, 30, 0},
        {44, "Loop Tuning", kKindNumber, -120, 120, 0},
        {46, "Browser State", kKindUnsaved, 0, 3, 0},
        {54, "Loop Mute", kKindOnOff, 0, 1, 0},
        {61, "Loop Solo", kKindOnOff, 0, 1, 0},
        {67, "ExtEditor", kKindList, 0, 2, 0},
        {68, "Edited Pad", kKindUnsaved, 1, 48, 1},
        {70, "Pad Display State", kKindUnsaved, 0, 2, 0},
        {71, "Flag Start/Stop with the host playback Kit", kKindOnOff, 0, 1, 1},
        {77, "Flag Start/Stop with the host playback Loop", kKindOnOff, 0, 1, 1},
        {78, "Auto Vel Setting", kKindList, 0, 6, 0},
        {84, "Slice Selector Mode", kKindList, 0, 10, 0},
        {90, "All Slices in One Group", kKindOnOff, 0, 1, 0},
    };
    // Each row runs under its own trace, so a failure names the index it came from.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const ParameterDescriptor* d = glo.set->getDescriptor(r.index);
        EXPECT_STREQ(d->name, r.name);
        EXPECT_EQ(d->kind, r.kind);
        EXPECT_EQ(d->min, r.min);
        EXPECT_EQ(d->max, r.max);
        // The default is read through the part for slot 0, not taken from the descriptor.
        EXPECT_EQ(glo.part.getValue(0, r.index), r.defaultValue);
    }
    // Kit Tuning is shown in semitones with one decimal place.
    EXPECT_STREQ(glo.set->getDescriptor(VintrelGlo_c::kKitTuning)->unit, "semi");
    EXPECT_EQ(glo.set->getDescriptor(VintrelGlo_c::kKitTuning)->decimals, 1);
    // With both flags set, the shown text is the bare file name: the stored "/loops/funk.kql"
    // shows as "funk" in the round-trip test.
    const ParameterDescriptor* path = glo.set->getDescriptor(VintrelGlo_c::kImportLoopPath);
    EXPECT_TRUE(path->flags.test(kFlagFileNameOnly));
    EXPECT_TRUE(path->flags.test(kFlagNoExtension));
}

// A list's items are stored as one run of equal-width texts with no separators. For example, 78
// has max 6, so its seven items of seven characters each ("Cancel ", "Up Lin ", … "Dw Log2") make
// a 49-character run.
TEST(VintrelGloTest, ListsCarryTheirStoredItemTexts) {
    DefinedPart<VintrelGlo_c> glo;
    const struct {
        int param;
        const char* run;
    } lists[] = {
        {29, "Fx1Fx2Fx3"},
        {45, "Edit SndFx"},
        {62,
         "Edit in external editor       Copy & edit in external editorReload                       "
         " "},
        {78, "Cancel Up Lin Up Log Up Log2Dw Lin Dw Log Dw Log2"},
        {79, "Select Group 1Group 2Group 3Group 4Group 5Group 6Group 7Group 8Group 9Group X"},
    };
    // The run is compared whole, so any change to an item's width, padding or order fails.
    for (const auto& l : lists) {
        EXPECT_EQ(instrument_test::itemRunOf(*glo.set, l.param), l.run) << l.param;
    }
}

// A fresh instrument listens to channel 1 for the kit and 11..16 for the loops.
TEST(VintrelGloTest, MidiChannelsShowAsTheyAreHeard) {
    DefinedPart<VintrelGlo_c> glo;
    // The stored channel shows one higher, padded to two digits: 0 shows "01". The loop defaults
    // 10..15 therefore show "11".."16".
    EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kMidiChannelKit), "01");
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kMidiChannelLoop + k), std::to_string(11 + k));
    }
    // 16 is the top of the range and shows as "all" rather than a channel number.
    glo.part.setValue(0, VintrelGlo_c::kMidiChannelKit, 16);
    EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kMidiChannelKit), "all");
}

TEST(VintrelGloTest, LevelsStartAtZeroDecibelsAndBottomOutAtMinusInfinity) {
    DefinedPart<VintrelGlo_c> glo;
    // Seven levels starting at kKitVolume, the kit's and the six loops' (indices 31 to 37), all
    // default to 0 and show "0.0".
    for (int g = 0; g < 7; ++g) {
        EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kKitVolume + g), "0.0") << g;
    }
    // -181 is the range minimum and the only value shown as "-oo". Its gain is exactly 0, while
    // one step up (-180) already shows a finite level.
    glo.part.setValue(0, VintrelGlo_c::kKitVolume, -181);
    EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kKitVolume), "-oo");
    EXPECT_EQ(glo.part.getGain(0, VintrelGlo_c::kKitVolume), 0.0f);
    glo.part.setValue(0, VintrelGlo_c::kKitVolume, -180);
    EXPECT_EQ(shown(glo.part, 0, VintrelGlo_c::kKitVolume), "-36");
}

// Restoring a project leaves the editor's view where it is.
TEST(VintrelGloTest, StateIsNeitherWrittenNorChangedByARead) {
    // Browser State, Edited Pad and Pad Display State are of the unsaved kind, while Group Mute is
    // stored, so the block carries only the last of these four.
    DefinedPart<VintrelGlo_c> source;
    source.part.setValue(0, VintrelGlo_c::kBrowserState, 2);
    source.part.setValue(0, VintrelGlo_c::kEditedPad, 5);
    source.part.setValue(0, VintrelGlo_c::kPadDisplayState, 1);
    source.part.setValue(0, VintrelGlo_c::kGroupMute, 1);
    const std::vector<int32_t> block = blockOf(*source.set, 0);
    // The three state values are the only ones the estimate counts but the
    // block does not hold.
    EXPECT_EQ(static_cast<int>(block.size() * 4), source.set->getSlotDataSize(0) - 3 * 4);

    // The target holds different state values before the read, so an overwrite by readSlot would
    // show up in the checks below.
    DefinedPart<VintrelGlo_c> target;
    target.part.setValue(0, VintrelGlo_c::kBrowserState, 3);
    target.part.setValue(0, VintrelGlo_c::kEditedPad, 7);
    target.part.setValue(0, VintrelGlo_c::kPadDisplayState, 2);
    target.set->readSlot(block.data(), static_cast<int>(block.size() * 4), 0);
    EXPECT_EQ(target.part.getValue(0, VintrelGlo_c::kGroupMute), 1);
    EXPECT_EQ(target.part.getValue(0, VintrelGlo_c::kBrowserState), 3);
    EXPECT_EQ(target.part.getValue(0, VintrelGlo_c::kEditedPad), 7);
    EXPECT_EQ(target.part.getValue(0, VintrelGlo_c::kPadDisplayState), 2);
}

// Values are set at offsets inside several groups, some at range extremes (-181, and 10 for Slice
// Selector Mode), so a misplaced or clipped field would change the block.
TEST(VintrelGloTest, RowComesBackByteForByte) {
    DefinedPart<VintrelGlo_c> source;
    source.part.setValue(0, VintrelGlo_c::kLastEditedSound + 5, 140);
    source.part.setValue(0, VintrelGlo_c::kMidiChannelLoop + 2, 3);
    source.part.setText(0, VintrelGlo_c::kImportLoopPath + 4, "/loops/funk.kql");
    source.part.setValue(0, VintrelGlo_c::kLoopVolume + 1, -181);
    source.part.setValue(0, VintrelGlo_c::kKitTuning, -75);
    source.part.setValue(0, VintrelGlo_c::kExternalEditor + 3, 2);
    source.part.setValue(0, VintrelGlo_c::kSliceSelectorMode + 5, 10);
    source.part.setValue(0, VintrelGlo_c::kTransportLoop + 1, 0);
    const std::vector<int32_t> block = blockOf(*source.set, 0);

    DefinedPart<VintrelGlo_c> target;
    // readSlot returns the number of bytes it consumed, which must equal the whole block's length.
    EXPECT_EQ(target.set->readSlot(block.data(), static_cast<int>(block.size() * 4), 0),
              static_cast<int>(block.size() * 4));
    // Writing the target's row out again must give the identical block.
    EXPECT_EQ(blockOf(*target.set, 0), block);
    EXPECT_EQ(target.part.getValue(0, VintrelGlo_c::kSliceSelectorMode + 5), 10);
    // The full path is kept in storage; only the shown text drops the folder and the extension.
    EXPECT_EQ(shown(target.part, 0, VintrelGlo_c::kImportLoopPath + 4), "funk");
}

// Handing an existing set to defineParameters makes the part adopt it instead of defining a new
// one, so values set through the first part read back through the second.
TEST(VintrelGloTest, ASharedSetIsTakenNotRedefined) {
    DefinedPart<VintrelGlo_c> first;
    first.part.setValue(0, VintrelGlo_c::kKitTuning, 12);
    VintrelGlo_c second;
    ParaSet_c* shared = first.set;
    // The pointer and the count of 1 pass the first part's set.
    second.defineParameters(&shared, 1);
    EXPECT_FALSE(second.createdSet());
    EXPECT_EQ(second.getParaSet(), first.set);
    EXPECT_EQ(second.getValue(0, VintrelGlo_c::kKitTuning), 12);
}

}  // namespace
