// The three settings tables are stored layouts: every parameter's name, kind,
// range, default, decimals (or item width), unit and item texts, in order.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/settings/syn_glo.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "framework/engine/settings/sys_glo.h"
#include "settings_test_support.h"

namespace {

using settings_test::allItems;
using settings_test::ExpectedRow;
using settings_test::expectRows;
using settings_test::itemName;

// Short aliases keep each row of the tables below on a single line.
constexpr int N = kKindNumber;
constexpr int L = kKindList;
constexpr int O = kKindOnOff;
constexpr int T = kKindText;
constexpr int dB = kKindDecibel;
// On/off rows carry 3 in the field that holds a list's item width.
constexpr int kOnOffWidth = 3;
constexpr int kDbMin = -24 * 5 - 1;  // -24 dB in 0.2 dB steps, one step lower is "-oo"
// The top of the decibel range is 6 dB in the same 0.2 dB steps, which is 6 × 5 = 30.
constexpr int kDbMax = 6 * 5;

// The joined items of the pitch bend down lists. The rows give range -1 to 24 and width 4, so this
// is 26 items of four characters, with "link" for -1.
constexpr const char* kPitchBendDown =
    "link  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20  21 "
    " 22  23  24 ";

// Row i describes parameter i. A null name is a parameter without a name, and expectRows also
// checks that slot 0 starts at each row's default.
const ExpectedRow kSynGloRows[] = {
    {"Version", N, 200, 9900, 200, 2},
    {"Edit Ins", N, 0, 64, 0, 0},
    {"Undo/Redo", O, 0, 1, 0, kOnOffWidth},
    {"Glo Tune", N, 4153, 4662, 4400, 1},
    {"CCAssignActive", O, 0, 1, 0, kOnOffWidth},
    {"Saved or Loaded Presets", O, 0, 1, 0, kOnOffWidth},
    {"CPU Load", N, 0, 1000, 0, 1, "%"},
    {"SRFactor", N, 10, 100, 100, 2},
    {"VelCurve", N, 0, 9, 5, 0},
    {"Automatik 1", O, 0, 1, 0, kOnOffWidth},
    {"keyboard", N, 0, 1000000, 0, 0},
    {"Stereo Outs", N, 0, 16, 1, 0},
    {"Mono Outs", N, 0, 16, 0, 0},
    {"KQ Ins MPD", L, 0, 2, 0, 5},
    {nullptr, L, 0, 2, 0, 8},
    {nullptr, O, 0, 1, 0, kOnOffWidth},
    {"Generation Range", N, 0, 100, 5, 2, "%"},
    {"ECS Save Path", T, 0, 0, 0, 0},
    {"ECS Load Path", T, 0, 0, 0, 0},
    {"Version string to display", T, 0, 0, 0, 0},
    {"System Error Code", N, 0, 65535, 0, 0},
    {"SynthEdited", O, 0, 1, 0, kOnOffWidth},
    {"Choke", O, 0, 1, 1, kOnOffWidth},
    {"Sample Display", L, 0, 1, 0, 4},
    {"Kit Name Display", T, 0, 0, 0, 0},
    {"Edit Page", N, 0, 99, 0, 0},
    {"Program", N, 0, 127, 0, 0},
    {"Bank", N, 0, 127, 0, 0},
    {"Master Vol", dB, kDbMin, kDbMax, 0, 0, "dB"},
    {"Multi Save", T, 0, 0, 0, 0},
    {"Multi Load", T, 0, 0, 0, 0},
    {"Pitch Bend Up Amount", N, 0, 24, 2, 0, "semitones"},
    {"Pitch Bend Down Amount", L, -1, 24, -1, 4, "semitones"},
    {"MIDI CC Mode", L, 0, 1, 1, 12},
};

// With 8 stereo and 8 mono outputs and 128 host programs.
const ExpectedRow kSynGloInsRows[] = {
    {"Version", N, 200, 9900, 200, 2},
    {"Program", N, 0, 127, 0, 0},
    {"Unused", O, 0, 1, 1, kOnOffWidth},
    {"unused ", N, 0, 15, 0, 0},
    {"Mute", O, 0, 1, 0, kOnOffWidth},
    {"Solo", O, 0, 1, 0, kOnOffWidth},
    {"NotesOn", N, 0, 8, 0, 0},
    {"Choke", L, 0, 12, 0, 3},
    {"InsChIdx", kKindMidiChannel, 0, 16, 16, 0},
    {nullptr, N, -99999999, 99999999, 0, 0},
    {"Edited", O, 0, 1, 0, kOnOffWidth},
    {"Legato", O, 0, 1, 0, kOnOffWidth},
    {"Pitch Bend Up Amount", N, 0, 24, 2, 0, "semitones"},
    {"Unused", T, 0, 0, 0, 0},
    {"Preset Load Path", T, 0, 0, 0, 0},
    {"Preset Save Path", T, 0, 0, 0, 0},
    {"Global Display", T, 0, 0, 0, 0},
    {"Trigger", kKindNote, 0, 127, 36, 0},
    {"Bank", N, 0, 127, 0, 0},
    {"Note Lo", kKindNote, 0, 127, 0, 0},
    {"Note Lo", kKindNote, 0, 127, 127, 0},
    {"Velo Lo", N, 1, 127, 1, 0},
    {"Velo Hi", N, 1, 127, 127, 0},
    {"Note Fade", N, -24, 24, 0, 0},
    {"Velo Fade", N, -127, 127, 0, 0},
    {"Pitch Bend Down Amount", L, -1, 24, -1, 4, "semitones"},
    {"Receive Mod Wheel", O, 0, 1, 1, kOnOffWidth},
    {"Receive Pitchwheel", O, 0, 1, 1, kOnOffWidth},
    {"Receive Aftertouch", O, 0, 1, 1, kOnOffWidth},
    {"Receive SustainPed", O, 0, 1, 1, kOnOffWidth},
    {"Master Vol", dB, kDbMin, kDbMax, 0, 0, "dB"},
    {"Output Selection", L, 0, 15, 0, 3},
    {"MIDI Mod Wheel", N, 0, 127, 0, 0},
};

// Numbers 1, 9 and 13 are placeholders that keep any stored word.
const ExpectedRow kSysGloRows[] = {
    {"Version", N, 200, 9900, 200, 2},
    {nullptr, N, INT_MIN, INT_MAX, 0, 0},
    {"Cir/Lin Knob Movement", L, 0, 1, 1, 8},
    {"NoteDisplayType", O, 0, 1, 0, kOnOffWidth},
    {"Pad Velocity", O, 0, 1, 1, kOnOffWidth},
    {"PanMode", L, 0, 1, 1, 5},
    {"Jump To Save Dir", O, 0, 1, 1, kOnOffWidth},
    {"Font Color", L, 0, 2, 0, 8},
    {"Default Preset Path", T, 0, 0, 0, 0},
    {nullptr, N, INT_MIN, INT_MAX, 0, 0},
    {"Former ZOBRIX stuff", N, 0, 9, 0, 0},
    {"Data Path", T, 0, 0, 0, 0},
    {"Version string to display", T, 0, 0, 0, 0},
    {nullptr, N, INT_MIN, INT_MAX, 0, 0},
    {"EditIns follows Morp", O, 0, 1, 0, kOnOffWidth},
    {"ECS follows EditIns", O, 0, 1, 0, kOnOffWidth},
};

// Pairs a list parameter's number with the concatenation of all its items from min to max.
struct ListItems {
    int parameter;
    const char* items;
};

class SettingsTablesTest : public ::testing::Test {
protected:
    // Slot counts asked for are 435 for the synth global set and 3 for the per-part set, while the
    // system set is defined with a single slot.
    SettingsTablesTest() {
        synGlo.defineParameters(&synGloSet, 435);
        synGloIns.defineParameters(&synGloInsSet, 3);
        sysGlo.defineSingleSlotParameters(&sysGloSet);
    }
    SynGlo_c synGlo{16};
    // The 8 stereo and 8 mono outputs are what the per-part Output Selection list is built from.
    SynGloIns_c synGloIns{128, 8, 8};
    // "KQV" is the prefix of the stored value name, which the system table test checks as
    // "KQVSysGlo".
    SysGlo_c sysGlo{"KQV"};
    ParaSet_c* synGloSet = nullptr;
    ParaSet_c* synGloInsSet = nullptr;
    ParaSet_c* sysGloSet = nullptr;
};

TEST_F(SettingsTablesTest, SynthGlobalTableIsTheStoredLayout) {
    expectRows(*synGloSet, kSynGloRows, std::size(kSynGloRows));
    EXPECT_EQ(synGloSet->getSlotCount(), 1);  // one slot whatever was asked
    EXPECT_EQ(synGloSet->getPartId(), 0x53594730);
    // Parameter 16, "Generation Range", has curve 4. Parameter 24, "Kit Name Display", is stored
    // as a file name without extension. Parameter 28, "Master Vol", carries the minus-infinity
    // flag.
    EXPECT_EQ(synGloSet->getDescriptor(16)->curve, 4.0f);
    EXPECT_TRUE(synGloSet->getDescriptor(24)->flags.test(kFlagFileNameOnly));
    EXPECT_TRUE(synGloSet->getDescriptor(24)->flags.test(kFlagNoExtension));
    EXPECT_TRUE(synGloSet->getDescriptor(28)->flags.test(kFlagMinusInfinity));
}

// Unlike the synth global set, the per-part set keeps the 3 slots that were asked for.
TEST_F(SettingsTablesTest, PerPartTableIsTheStoredLayout) {
    expectRows(*synGloInsSet, kSynGloInsRows, std::size(kSynGloInsRows));
    EXPECT_EQ(synGloInsSet->getSlotCount(), 3);
    EXPECT_EQ(synGloInsSet->getPartId(), 0x53594731);
}

// In the system table, 8 "Default Preset Path" is flagged as a file name only and 11 "Data Path"
// as having no extension, while 12, the version string, is not a file name.
TEST_F(SettingsTablesTest, SystemTableKeepsItsNumbersWithPlaceholders) {
    expectRows(*sysGloSet, kSysGloRows, std::size(kSysGloRows));
    EXPECT_EQ(sysGloSet->getPartId(), 0x53595053);
    EXPECT_EQ(sysGloSet->getBlockOrder(), 0);
    EXPECT_TRUE(sysGloSet->getDescriptor(8)->flags.test(kFlagFileNameOnly));
    EXPECT_TRUE(sysGloSet->getDescriptor(11)->flags.test(kFlagNoExtension));
    EXPECT_FALSE(sysGloSet->getDescriptor(12)->flags.test(kFlagFileNameOnly));
    EXPECT_EQ(sysGlo.valueName(), "KQVSysGlo");
}

// Fixed-width items run together when joined. Parameter 13 has width 5 and range 0 to 2, so its
// three items "Pan  ", "Level" and "Tune " give a 15-character string.
TEST_F(SettingsTablesTest, ListItemsAreTheStoredNames) {
    const ListItems synGloLists[] = {
        {13, "Pan  LevelTune "}, {14, "Circular Linear KitVers5"}, {23, "Off Norm"},
        {32, kPitchBendDown},    {33, "receive onlyreceive+send"},
    };
    for (const ListItems& l : synGloLists) {
        EXPECT_EQ(allItems(*synGloSet, l.parameter), l.items) << l.parameter;
    }
    // The Choke list, parameter 7, has width 3 and range 0 to 12. Its 13 items make 39 characters,
    // with item 1 being "me ".
    const ListItems partLists[] = {
        {7, " - me prvnxt1  2  3  4  5  6  7  8  9  "},
        {25, kPitchBendDown},
        {31, "S01S02S03S04S05S06S07S08M01M02M03M04M05M06M07M08"},
    };
    for (const ListItems& l : partLists) {
        EXPECT_EQ(allItems(*synGloInsSet, l.parameter), l.items) << l.parameter;
    }
    // Parameter 2 has width 8 and range 0 to 1, so its two items are "Circular" and "Linear  ".
    const ListItems systemLists[] = {
        {2, "CircularLinear  "},
        {5, "EqVolEqPow"},
        {7, "Red     LightRedWhite   "},
    };
    for (const ListItems& l : systemLists) {
        EXPECT_EQ(allItems(*sysGloSet, l.parameter), l.items) << l.parameter;
    }
}

// Stereo items come first, so items 0 to 7 are S01 to S08 and items 8 to 15 are M01 to M08, which
// makes the max 8 + 8 − 1 = 15. The synth global set's output counts keep a max of 16 either way.
TEST_F(SettingsTablesTest, EightPlusEightGivesSixteenOutputItems) {
    EXPECT_EQ(synGloInsSet->getDescriptor(SynGloIns_c::kOutputSelection)->max, 15);
    EXPECT_EQ(itemName(*synGloInsSet, SynGloIns_c::kOutputSelection, 0), "S01");
    EXPECT_EQ(itemName(*synGloInsSet, SynGloIns_c::kOutputSelection, 7), "S08");
    EXPECT_EQ(itemName(*synGloInsSet, SynGloIns_c::kOutputSelection, 8), "M01");
    EXPECT_EQ(itemName(*synGloInsSet, SynGloIns_c::kOutputSelection, 15), "M08");
    EXPECT_EQ(synGloSet->getDescriptor(SynGlo_c::kStereoOuts)->max, 16);
    EXPECT_EQ(synGloSet->getDescriptor(SynGlo_c::kMonoOuts)->max, 16);
}

// Each name is three characters, stereo before mono, so the length is 3 × (stereo + mono). For
// example, 8 + 20 gives 84 characters ending in "M20", and 0 + 1 gives the single "M01".
TEST(OutputSelectionItemsTest, ItemsFollowTheBuildsOutputs) {
    struct Case {
        int stereo, mono;
        const char* first;
        const char* last;
        size_t items;
    };
    const Case cases[] = {{8, 8, "S01", "M08", 16},
                          {32, 0, "S01", "S32", 32},
                          {8, 20, "S01", "M20", 28},
                          {0, 1, "M01", "M01", 1}};
    for (const Case& c : cases) {
        const std::string items = SynGloIns_c::outputSelectionItems(c.stereo, c.mono);
        ASSERT_EQ(items.size(), 3 * c.items) << c.stereo << "+" << c.mono;
        EXPECT_EQ(items.substr(0, 3), c.first);
        EXPECT_EQ(items.substr(items.size() - 3), c.last);
    }
}

// A value above the row's max of 64 is stored as 64.
TEST_F(SettingsTablesTest, EditInsStoresAtMost64) {
    synGlo.setValue(0, SynGlo_c::kEditIns, 300);
    EXPECT_EQ(synGlo.getValue(0, SynGlo_c::kEditIns), 64);
}

// A block with "Choke" stored under an older item name selects the item.
TEST_F(SettingsTablesTest, StoredChokeNameXSelectsMe) {
    synGloIns.setValue(0, SynGloIns_c::kChoke, 5);
    const int size = synGloInsSet->getSlotDataSize(0);
    std::vector<int32_t> block(size / 4);
    // writeSlot returns the number of bytes written, which must equal the slot's block size.
    ASSERT_EQ(synGloInsSet->writeSlot(block.data(), size, 0), size);
    // Header, then "Version", "Program", "Unused", "unused ", "Mute", "Solo",
    // "NotesOn" (7 words), then the Choke text field: a count and the name.
    ASSERT_EQ(block[3 + 7], 4);
    // Overwrites the stored item name with "X  " and its terminator, four bytes in all, then reads
    // the block into slot 1. The older name must select item 1, whose current name is "me ".
    std::memcpy(&block[3 + 8], "X  ", 4);
    synGloInsSet->readSlot(block.data(), size, 1);
    EXPECT_EQ(synGloIns.getValue(1, SynGloIns_c::kChoke), 1);
    EXPECT_EQ(itemName(*synGloInsSet, SynGloIns_c::kChoke, 1), "me ");
}

// Each older three-character name selects the item with the same index, 0 to 12, which covers all
// 13 Choke items.
TEST_F(SettingsTablesTest, OlderChokeNamesMapToTheirItems) {
    const char* older[] = {"0  ", "X  ", "P  ", "N  ", "1  ", "2  ", "3  ",
                           "4  ", "5xx", "6xx", "7xx", "8xx", "9xx"};
    // Slot 2 exists because the per-part set was defined with three slots.
    Parameter_c& choke = synGloInsSet->getSlot(2)[SynGloIns_c::kChoke];
    for (int i = 0; i < 13; ++i) {
        choke.selectItem(older[i]);
        EXPECT_EQ(choke.getValue(), i) << older[i];
    }
}

}  // namespace
