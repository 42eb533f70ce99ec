// The per-sound settings table.
#include "instrument/settings/vintrel_glo_ins.h"

#include <array>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "instrument/settings/item_run.h"
#include "instrument/settings/modulation_lists.h"
#include "instrument/sounds/effect_kinds.h"

namespace {

using Rows = std::array<ParameterRow, VintrelGloIns_c::kParameterCount>;

// Each list has one item per value of its row's range: here eight items for 1..8.
constexpr auto kFilterTypeItems =
    itemRun<4>({"LP12", "LP24", "HP12", "HP24", "BP12", "BP24", "BR12", "BR24"});
// Thirteen generator kinds for values 0..12, ten columns wide, which "Closed Hat" and "Drum Synth"
// need.
constexpr auto kGeneratorItems =
    itemRun<10>({"Sampler", "Kick 1", "Kick 2", "Snare 1", "Snare 2", "Tom", "Open Hat",
                 "Closed Hat", "Ride Cymb.", "Cymbal 2", "Claps", "Plop", "Drum Synth"});
// Fourteen items for -1..12: the leading "Not set" accounts for the extra value -1.
constexpr auto kSearchGeneratorItems =
    itemRun<10>({"Not set", "Sampler", "Kick 1", "Kick 2", "Snare 1", "Snare 2", "Tom", "Open Hat",
                 "Closed Hat", "Ride Cymb.", "Cymbal 2", "Claps", "Plop", "Drum Synth"});
constexpr auto kSampleTypeItems = itemRun<7>({"Table", "Display"});
// The zoom steps are right-aligned, which itemRun does not do: written out.
constexpr const char* kZoomRun = "   1   2   4   8  16  32  64 128 256 5121024204840968192";
// Nine items for 1..9; the top value, which is also the default, shows "full".
constexpr auto kVoicesItems =
    itemRun<4>({"mono", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "full"});
constexpr auto kIoTypeItems = itemRun<4>({"FILE", "MIDI"});
constexpr auto kFileIoItems = itemRun<6>({"Copy", "Paste"});
// Fifteen kinds for 0..14; "Plop/Bleep/Glitch" sets the width of 17.
constexpr auto kSoundTypeItems =
    itemRun<17>({"Other", "Kick", "Snare", "ClosedHat", "OpenHat", "Clap", "Ride/Cymbal", "Crash",
                 "Tom", "Bell", "Rimshot/Click", "Claves", "Fx", "Latin", "Plop/Bleep/Glitch"});
// The same kinds with "Not set" in front, matching the search range -1..14.
constexpr auto kSearchSoundTypeItems = itemRun<17>(
    {"Not set", "Other", "Kick", "Snare", "ClosedHat", "OpenHat", "Clap", "Ride/Cymbal", "Crash",
     "Tom", "Bell", "Rimshot/Click", "Claves", "Fx", "Latin", "Plop/Bleep/Glitch"});
constexpr auto kChannelItems = itemRun<6>({"Mono", "Stereo"});
// The width is 7 rather than 6 because "Not set" is seven characters.
constexpr auto kSearchChannelItems = itemRun<7>({"Not set", "Mono", "Stereo"});
constexpr auto kTextCriteriaItems = itemRun<3>({"=", "*<", "<*>"});
// Five operators for 0..4, two columns each.
constexpr auto kNumberCriteriaItems = itemRun<2>({"<", ">", "=", "<=", ">="});
constexpr auto kCriteriaModeItems = itemRun<9>({"Match Any", "Match All"});
constexpr auto kFx0RouteItems = itemRun<4>({"Fx 2", "Out"});
constexpr auto kFx1RouteItems = itemRun<4>({"Fx 3", "Out"});
constexpr auto kSendRouteItems = itemRun<4>({"Snd1", "Snd2", "Snd3"});

constexpr void fillSoundRows(Rows& rows) {
    rows[0] = numberRow("Version", "", 200, 9900, 2, 200);
    rows[1] = textRow("PrgName", false);
    rows[2] = panRow("Panorama");
    rows[3] = numberRow("Coar.Tune", "semi", -240, 240, 1, 0);
    // Level range -48..6 with a default of -15.
    rows[4] = decibelRow("Main Vol.", -48, 6, -15, true);
    rows[5] = textRow("Export Instrument Path", false);
    rows[6] = textRow("Import Instrument Path", false);
    rows[7] = textRow("Export Kit Path", false);
    rows[8] = fileNameRow("Import Kit Path");
    rows[9] = textRow("Import LM-Kit Path", false);
    rows[10] = textRow("Import KQ-Kit Path", false);
    rows[11] = numberRow("Vel Zone", "", 0, 4, 0, 0);
    rows[12] = numberRow("", "", 1, 127, 0, 1);
    rows[13] = numberRow("", "", 0, 127, 0, 0);
    rows[14] = listRow("FilterType", "", 1, 8, 4, 1, kFilterTypeItems.c_str());
    rows[15] = numberRow("EnvDepth", "", 0, 100, 2, 50);
    rows[16] = onOffRow("EnvInv", 0);
    rows[17] = onOffRow("Fil On", 0);
    rows[18] = onOffRow("DMVol", 0);
    rows[19] = onOffRow("DMVel", 1);
    rows[20] = onOffRow("DMWh ", 1);
    rows[21] = textRow("Import SF2 Kit", false);
    rows[22] = numberRow("DUMMY", "", 0, 1, 0, 0);
    rows[23] = listRow("Gen 0 Type", "", 0, 12, 10, 0, kGeneratorItems.c_str());
    rows[24] = listRow("Gen Sam Type", "", 0, 1, 7, 0, kSampleTypeItems.c_str());
    rows[25] = numberRow("Human1", "%", 0, 100, 2, 10);
    rows[26] = numberRow("Human2", "%", 0, 100, 2, 10);
    // Fourteen right-aligned four-column items, from 1 doubling up to 8192, for 0..13. The default
    // 5 selects "  32".
    rows[27] = listRow("SD Zoom", "", 0, 13, 4, 5, kZoomRun);
    rows[28] = numberRow("SD Slider", "pm", 0, 100000, 5, 0);
    rows[29] = numberRow("SD Slider Size", "pm", 10, 1000, 3, 1000);
    rows[30] = numberRow("SD Sample", "", 0, 99, 0, 0);
}

// The matrix rows; their item runs come from the part's name lists and are
// set when the parameters are defined.
constexpr void fillMatrixRows(Rows& rows) {
    for (int k = 0; k < VintrelGloIns_c::kMatrixSlots; ++k) {
        // The ranges -1..22 and -1..25 have 24 and 27 values, the counts of the two name tables.
        // The item pointer stays null because those lists are built at run time, in defineMatrix.
        rows[31 + k] = listRow("Mod.Source", "", -1, 22, 16, -1, nullptr);
        // Amounts run -10000..10000, with the display width set to five.
        rows[43 + k] = withDisplayWidth(numberRow("Mod.Amount", "", -10000, 10000, 4, 0), 5);
        rows[55 + k] = listRow("Mod.Dest. ", "", -1, 25, 16, -1, nullptr);
    }
}

constexpr void fillMetadataRows(Rows& rows) {
    // Wrapped by withInfiniteAtMax; the default 9 is the range maximum, shown as "full".
    rows[67] = withInfiniteAtMax(listRow("Voices", "", 1, 9, 4, 9, kVoicesItems.c_str()));
    rows[68] = onOffRow("Human OnOff", 1);
    rows[69] = onOffRow("Compressor OnOff", 0);
    rows[70] = listRow("IO Type", "", 0, 1, 4, 0, kIoTypeItems.c_str());
    // Values 2..3 select Copy and Paste; 0 and 1 lie outside the range.
    rows[71] = listRow("File IO", "", 2, 3, 6, 2, kFileIoItems.c_str());
    rows[72] = stateRow("LFO Page", 0, 2, 0);
    rows[73] = onOffRow("LFO0 Perm", 0);
    rows[74] = onOffRow("LFO1 Perm", 0);
    rows[75] = onOffRow("LFO2 Perm", 0);
    rows[76] = numberRow("Group ID", "", 0, 10, 0, 0);
    rows[77] = listRow("Type", "", 0, 14, 17, 0, kSoundTypeItems.c_str());
    rows[78] = textRow("Description", false);
    rows[79] = numberRow("Sound Length", "ms", 1, 10000, 3, 100);
    // Sample rate 1000..192000, defaulting to 44100.
    rows[80] = numberRow("SampleRate", "", 1000, 192000, 0, 44100);
    rows[81] = numberRow("BitDepth", "", 1, 32, 0, 32);
    rows[82] = listRow("Channels", "", 0, 1, 6, 0, kChannelItems.c_str());
    rows[83] = numberRow("Rating", "", 0, 10, 0, 0);
    constexpr const char* kUser[] = {"User1", "User2", "User3", "User4"};
    // Rows 84..87 hold the four user texts. Their search fields are 97..100 and their criteria are
    // 108..111.
    for (int u = 0; u < 4; ++u) rows[84 + u] = textRow(kUser[u], false);
}

constexpr void fillSearchRows(Rows& rows) {
    rows[88] = textRow("SName", false);
    // Each search list starts at -1, its "Not set" item, and defaults there.
    rows[89] = listRow("SType", "", -1, 14, 17, -1, kSearchSoundTypeItems.c_str());
    rows[90] = textRow("SDescription", false);
    rows[91] = listRow("SGenerator", "", -1, 12, 10, -1, kSearchGeneratorItems.c_str());
    rows[92] = textRow("SSoundLength", false);
    rows[93] = textRow("SSampleRate", false);
    rows[94] = textRow("SBitDepth", false);
    rows[95] = listRow("SChannels", "", -1, 1, 7, -1, kSearchChannelItems.c_str());
    rows[96] = numberRow("SRating", "", -1, 10, 0, -1);
    constexpr const char* kSearchUser[] = {"SUser1", "SUser2", "SUser3", "SUser4"};
    for (int u = 0; u < 4; ++u) rows[97 + u] = textRow(kSearchUser[u], false);
    // Default 2 selects "<*>", the third text criterion.
    rows[101] = listRow("Name Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str());
    rows[102] = listRow("Sound Desc Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str());
    constexpr const char* kNumberCriteria[] = {"Sound Length Criteria", "SampleRate Criteria",
                                               "BitDepth Criteria", "Channels Criteria",
                                               "Rating Criteria"};
    for (int c = 0; c < 5; ++c) {
        // Default 4 selects ">=", the last of the five operators.
        rows[103 + c] = listRow(kNumberCriteria[c], "", 0, 4, 2, 4, kNumberCriteriaItems.c_str());
    }
    constexpr const char* kUserCriteria[] = {"User1 Criteria", "User2 Criteria", "User3 Criteria",
                                             "User4 Criteria"};
    for (int u = 0; u < 4; ++u) {
        rows[108 + u] = listRow(kUserCriteria[u], "", 0, 2, 3, 2, kTextCriteriaItems.c_str());
    }
    rows[112] = listRow("Criteria Mode", "", 0, 1, 9, 0, kCriteriaModeItems.c_str());
}

constexpr void fillEffectRows(Rows& rows) {
    rows[113] = stateRow("Matrix Screen", 0, 2, 0);
    // The insert slots list the kinds as the send units do.
    rows[114] = listRow("Eff 0 Type", "", 0, kEffectKinds - 1, 10, kEffectCompressor,
                        kEffectKindItems.c_str());
    rows[115] = onOffRow("Eff 0 On", 0);
    // Insert slot k has its type at 114 + 2k and its switch at 115 + 2k, so slot 1 uses 116/117
    // and slot 2 uses 118/119. The slots start as compressor, reverb and filter, all switched off.
    rows[116] =
        listRow("Eff 1 Type", "", 0, kEffectKinds - 1, 10, kEffectReverb, kEffectKindItems.c_str());
    rows[117] = onOffRow("Eff 1 On", 0);
    rows[118] =
        listRow("Eff 2 Type", "", 0, kEffectKinds - 1, 10, kEffectFilter, kEffectKindItems.c_str());
    rows[119] = onOffRow("Eff 2 On", 0);
    // Insert 0 routes to Fx 2 or Out, and insert 1 routes to Fx 3 or Out. Both default to the next
    // insert.
    rows[120] = listRow("Fx 0 Route", "", 0, 1, 4, 0, kFx0RouteItems.c_str());
    rows[121] = listRow("Fx 1 Route", "", 0, 1, 4, 0, kFx1RouteItems.c_str());
    rows[122] = listRow("SFx 0 Route", "", 0, 2, 4, 0, kSendRouteItems.c_str());
    // The send routes pick one of three send units; send 1 starts on Snd1 and send 2 on Snd2.
    rows[123] = listRow("SFx 1 Route", "", 0, 2, 4, 1, kSendRouteItems.c_str());
    // Row 124 gets undefinedRow, yet defineParameters still passes it to defineParameterRows with
    // the rows around it.
    rows[124] = undefinedRow();
    rows[125] = onOffRow("EQ On", 0);
}

constexpr Rows makeRows() {
    Rows rows{};
    // The five fillers write the disjoint ranges 0..30, 31..66, 67..87, 88..112 and 113..125,
    // which together set each of the 126 rows exactly once.
    fillSoundRows(rows);
    fillMatrixRows(rows);
    fillMetadataRows(rows);
    fillSearchRows(rows);
    fillEffectRows(rows);
    return rows;
}

constexpr Rows kRows = makeRows();
// 31 and 67 bound the matrix block. Rows before and after it are defined straight from kRows,
// while defineMatrix handles the block itself.
constexpr int kFirstMatrixRow = VintrelGloIns_c::kModulationSource;
constexpr int kFirstRowAfterMatrix = VintrelGloIns_c::kVoices;

}  // namespace

void VintrelGloIns_c::defineParameters(ParaSet_c** shared, int programs) {
    // The flag is true only when this call created the set. It is stored even when the set turns
    // out to be defined already.
    createdSet_ = attachZOBRIXParaSet(shared, programs, kParameterCount);
    if (paraSet == nullptr || paraSet->isDefined()) return;
    Parameter_c* row = paraSet->getSlot(0);
    // Definition works on slot 0 alone; the other program slots receive it from
    // replicateFirstSlot.
    if (row == nullptr) return;
    // Defines rows 0..30 in one call.
    defineParameterRows(row, kRows.data(), kFirstMatrixRow);
    defineMatrix(row);
    // Defines rows 67..125, which is 126 − 67 = 59 rows, after the matrix has filled 31..66.
    defineParameterRows(row + kFirstRowAfterMatrix, kRows.data() + kFirstRowAfterMatrix,
                        kParameterCount - kFirstRowAfterMatrix);
    // Copies the finished slot 0 into every other program slot, so each sound's row gets the same
    // descriptors.
    paraSet->replicateFirstSlot();
}

// Source k, then destination k, then amount k, slot by slot.
void VintrelGloIns_c::defineMatrix(Parameter_c* row) {
    // The lists are built before any descriptor takes their data. They are kept as members because
    // the descriptors go on pointing into them.
    sources_.build(modulationSourceTable());
    destinations_.build(modulationDestinationTable());
    for (int k = 0; k < kMatrixSlots; ++k) {
        // kRows is constexpr and cannot be changed, so a local copy carries the run-time item
        // pointer.
        ParameterRow source = kRows[kModulationSource + k];
        source.items = sources_.getData();
        defineParameterRows(row + kModulationSource + k, &source, 1);
        ParameterRow destination = kRows[kModulationDestination + k];
        destination.items = destinations_.getData();
        // Only destinations get extra: the column blocks of a list whose rows also carry older
        // names.
        destination.extra = destinations_.getColumnBlocks();
        defineParameterRows(row + kModulationDestination + k, &destination, 1);
        // Amounts need no run-time data and are defined straight from kRows.
        defineParameterRows(row + kModulationAmount + k, &kRows[kModulationAmount + k], 1);
    }
}
