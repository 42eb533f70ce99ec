// The named parameter ids keep their numbers: hosts, stored controller
// assignments, kit imports and the editor's tags hold the numbers, so a
// name that slips to another number breaks them without a compile error.
#include "instrument/params/parameter_ids.h"

#include <gtest/gtest.h>

#include "instrument/params/parameter_table.h"

namespace {

// Each entry pairs an id as param_id computes it with the number it must equal. The name is
// printed on failure because the two numbers alone don't say which name slipped.
struct PinnedId {
    int id;
    int number;
    const char* name;
};

// The first id of every family, in id order.
const PinnedId kFamilyFirsts[] = {
    {param_id::kPadEditBlock, 0, "kPadEditBlock"},
    {param_id::kSliceEditBlock, 80, "kSliceEditBlock"},
    {param_id::kSliceGroup, 160, "kSliceGroup"},
    {param_id::kFirstPadStrip, 161, "kFirstPadStrip"},
    {param_id::kFirstInformation, 737, "kFirstInformation"},
    {param_id::kFirstDrumVoice, 774, "kFirstDrumVoice"},
    {param_id::kFirstEffect, 878, "kFirstEffect"},
    {param_id::kFirstPingPong, 1223, "kFirstPingPong"},
    {param_id::kFirstFlanger, 1706, "kFirstFlanger"},
    {param_id::kFirstFilterEffect, 2120, "kFirstFilterEffect"},
    {param_id::kFirstReverb, 2534, "kFirstReverb"},
    {param_id::kFirstGator, 2879, "kFirstGator"},
    {param_id::kFirstWahWah, 3155, "kFirstWahWah"},
    {param_id::kFirstCompressor, 3500, "kFirstCompressor"},
    {param_id::kFirstCrusher, 3776, "kFirstCrusher"},
    {param_id::kFirstSendEq, 4190, "kFirstSendEq"},
    {param_id::kMasterVolume, 4400, "kMasterVolume"},
    {param_id::kFirstSendStrip, 4415, "kFirstSendStrip"},
    {param_id::kSliceEdited, 4478, "kSliceEdited"},
    {param_id::kFirstEditorState, 4490, "kFirstEditorState"},
    {param_id::kFirstHidden, 4490, "kFirstHidden"},
    {param_id::kFirstEffectSwitch, 4516, "kFirstEffectSwitch"},
    {param_id::kFirstPadFileMenu, 4683, "kFirstPadFileMenu"},
    {param_id::kEditedPad, 4971, "kEditedPad"},
    {param_id::kFirstZoneRow, 5096, "kFirstZoneRow"},
    {param_id::kVersionText, 5194, "kVersionText"},
    {param_id::kPadSampleDisplay, 5239, "kPadSampleDisplay"},
    {param_id::kFirstRowButtonTag, 5393, "kFirstRowButtonTag"},
    {param_id::kCount, 5576, "kCount"},
};

// Ids inside the families, and the ids the helpers form.
const PinnedId kMembers[] = {
    {param_id::kMatrixScreen, 15, "kMatrixScreen"},
    {param_id::kFirstLfo, 30, "kFirstLfo"},
    {param_id::kHumOn, 76, "kHumOn"},
    {param_id::padStrip(0, param_id::kPadLevel), 165, "padStrip(0, kPadLevel)"},
    {param_id::padStrip(47, param_id::kPadGroup), 732, "padStrip(47, kPadGroup)"},
    {param_id::kDsPitchModWave, 877, "kDsPitchModWave"},
    {param_id::kCurrentSoundNotesOn, 4489, "kCurrentSoundNotesOn"},
    {param_id::kEditPage, 4497, "kEditPage"},
    {param_id::kControllerSwitch, 4498, "kControllerSwitch"},
    {param_id::kFirstInsertKind, 4677, "kFirstInsertKind"},
    {param_id::kFirstPadNotesOn, 4875, "kFirstPadNotesOn"},
    {param_id::kLastPadEdited, 4970, "kLastPadEdited"},
    {param_id::kExportKitPath, 4972, "kExportKitPath"},
    {param_id::kFirstLoopImportPath, 4979, "kFirstLoopImportPath"},
    {param_id::kChangeNotice, 4999, "kChangeNotice"},
    {param_id::kVelZone, 5034, "kVelZone"},
    {param_id::kFirstPadKey, 5041, "kFirstPadKey"},
    {param_id::kActiveMap, 5089, "kActiveMap"},
    {param_id::kSdSample, 5094, "kSdSample"},
    {param_id::zoneRow(6, param_id::kZoneCrossFade), 5193, "zoneRow(6, kZoneCrossFade)"},
    {param_id::kChoke, 5232, "kChoke"},
    {param_id::padSampleDisplay(param_id::kDisplayScrollBarSize), 5260,
     "padSampleDisplay(kDisplayScrollBarSize)"},
    {param_id::loopSampleDisplay(0, param_id::kDisplayScroll), 5281,
     "loopSampleDisplay(0, kDisplayScroll)"},
    {param_id::loopRow(0, param_id::kLoopEditedSlice), 5423, "loopRow(0, kLoopEditedSlice)"},
    {param_id::loopRow(5, param_id::kLoopMidiChannel), 5470, "loopRow(5, kLoopMidiChannel)"},
    {param_id::kLastLoopInformation, 5512, "kLastLoopInformation"},
    {param_id::kPadDisplayState, 5567, "kPadDisplayState"},
    {param_id::kCurrentSoundFileMenu, 5575, "kCurrentSoundFileMenu"},
};

// kFirstEditorState and kFirstHidden are both pinned to 4490, so two families may share a start.
// kCount is 5576, one past kCurrentSoundFileMenu at 5575 in kMembers.
TEST(ParameterIdsTest, FamiliesStartAtTheirStoredNumbers) {
    // EXPECT rather than ASSERT, so one run reports every name that moved, not just the first.
    for (const PinnedId& pin : kFamilyFirsts) EXPECT_EQ(pin.id, pin.number) << pin.name;
}

// The helpers' results are pinned along with the names. padStrip(0, kPadLevel) = 165 is four past
// kFirstPadStrip at 161. The pad strips fill 161 to 736, which is 576 ids, or 48 pads of 12 ids
// each, ending just before kFirstInformation at 737.
TEST(ParameterIdsTest, NamedIdsKeepTheirStoredNumbers) {
    // Every pin is checked even after one fails, so a shifted family shows each of its moved
    // members.
    for (const PinnedId& pin : kMembers) EXPECT_EQ(pin.id, pin.number) << pin.name;
}

// The names and the table agree: a named id is the row that shows it.
TEST(ParameterIdsTest, NamedIdsAreTheTableRowsOfTheirNames) {
    // The rows are indexed by id, so rows[k] is the row of parameter k.
    const std::vector<ParameterTableRow> rows = buildParameterRows();
    // Each case pairs an id, which is a name or an offset from a family start, with the exact name
    // its row must show.
    const struct {
        int id;
        const char* rowName;
    } cases[] = {
        {param_id::kFirstDrumVoice, "Kick P-EnvDpt"},
        {param_id::kFirstSnare1, "Snare 1 Osc Volume"},
        {param_id::kPlopSound, "Plop Sound"},
        {param_id::kFirstDrumSynth, "DS Wave"},
        {param_id::kMatrixScreen, "Matrix Screen"},
        {param_id::kSliceEditBlock + param_id::kFilterOperation, "Filter Operation"},
        {param_id::padStrip(3, param_id::kPadMute), "Pad 3 Mute"},
        {param_id::kSampleRate, "SampleRate"},
        {param_id::kFirstReverb, "Reverb 0/0/0 Wet"},
        {param_id::kKitTuning, "Kit Tuning"},
        {param_id::kSliceSend2Routing, "Slice Send 2 Rou"},
        {param_id::kFirstSendStrip + 3 * 20 + 2, "Pan Snd 20"},
    };
    // ASSERT, not EXPECT: the loop below indexes rows by id, and a short table would read past its
    // end.
    ASSERT_EQ(rows.size(), size_t{param_id::kCount});
    // The send-strip case shows the arithmetic. 4415 + 3 × 20 + 2 = 4477 is unit 20's pan. So each
    // send unit takes three ids (volume, routing, pan), and the 21 units end at 4477, just before
    // kSliceEdited at 4478.
    for (const auto& c : cases) EXPECT_EQ(rows[c.id].name, c.rowName) << c.id;
}

}  // namespace
