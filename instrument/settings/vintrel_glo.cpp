// The instrument-wide settings table.
#include "instrument/settings/vintrel_glo.h"

#include <array>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "instrument/settings/item_run.h"

namespace {

// Each width given to itemRun equals the item width passed to listRow with that list: 3, 5, 30, 7
// and 7.
constexpr auto kFxSlotItems = itemRun<3>({"Fx1", "Fx2", "Fx3"});
constexpr auto kEditModeItems = itemRun<5>({"Edit", "SndFx"});
constexpr auto kExternalEditorItems =
    itemRun<30>({"Edit in external editor", "Copy & edit in external editor", "Reload"});
constexpr auto kAutoVelocityItems =
    itemRun<7>({"Cancel", "Up Lin", "Up Log", "Up Log2", "Dw Lin", "Dw Log", "Dw Log2"});
// Eleven items for values 0..10; "Group X" is the item that needs all seven columns.
constexpr auto kSliceSelectorItems =
    itemRun<7>({"Select", "Group 1", "Group 2", "Group 3", "Group 4", "Group 5", "Group 6",
                "Group 7", "Group 8", "Group 9", "Group X"});

using Rows = std::array<ParameterRow, VintrelGlo_c::kParameterCount>;

// Writes the same row into the six places of a block of six.
constexpr void sixOf(Rows& rows, int first, const ParameterRow& row) {
    // A block covers first..first+5. For the mute and solo blocks, first is one past the kit's
    // row, so group k + 1 is loop slot k.
    for (int k = 0; k < VintrelGlo_c::kLoopSlots; ++k) rows[first + k] = row;
}

constexpr Rows makeRows() {
    Rows rows{};
    rows[0] = numberRow("Version", "", 200, 9900, 2, 200);
    // Rows 1..3 cover the kit's three pages of 16 pads: 0..16, 16..32 and 32..48, each defaulting
    // to its lower end.
    rows[1] = numberRow("Last Edited Ins kit 0", "", 0, 16, 0, 0);
    rows[2] = numberRow("Last Edited Ins kit 1", "", 16, 32, 0, 16);
    rows[3] = numberRow("Last Edited Ins kit 2", "", 32, 48, 0, 32);
    constexpr const char* kLoopPageNames[] = {"Last Edited Ins loop 0", "Last Edited Ins loop 1",
                                              "Last Edited Ins loop 2", "Last Edited Ins loop 3",
                                              "Last Edited Ins loop 4", "Last Edited Ins loop 5"};
    for (int k = 0; k < VintrelGlo_c::kLoopSlots; ++k) {
        // Loop page k spans 64 values from 51 + 64k, defaulting to its lower end. k = 0 gives
        // 51..115 and k = 5 gives 371..435.
        const int first = 51 + 64 * k;
        rows[4 + k] = numberRow(kLoopPageNames[k], "", first, first + 64, 0, first);
    }
    rows[10] = midiChannelRow("MIDI channel Kit", 0, 16, 0);
    for (int k = 0; k < VintrelGlo_c::kLoopSlots; ++k) {
        // The six loop channels default to 10 + k, that is 10..15, within the same 0..16 range as
        // the kit.
        rows[11 + k] = midiChannelRow("MIDI channel Loop", 0, 16, 10 + k);
    }
    sixOf(rows, 17, numberRow("Edited Slice", "", 0, 63, 0, 0));
    sixOf(rows, 23, fileNameRow("Import Loop Path"));
    rows[29] = listRow("Kit Ins Fx Selector", "", 0, 2, 3, 0, kFxSlotItems.c_str());
    rows[30] = listRow("Loo Ins Fx Selector", "", 0, 2, 3, 0, kFxSlotItems.c_str());
    rows[31] = decibelRow("Kit Volume", -36, 6, 0, true);
    // Loop volumes fill 32..37, between the kit volume at 31 and the kit tuning at 38.
    sixOf(rows, 32, decibelRow("Loop Volume", -36, 6, 0, true));
    rows[38] = numberRow("Kit Tuning", "semi", -120, 120, 1, 0);
    sixOf(rows, 39, numberRow("Loop Tuning", "semi", -120, 120, 1, 0));
    rows[45] = listRow("Edit Mode", "", 0, 1, 5, 0, kEditModeItems.c_str());
    rows[46] = stateRow("Browser State", 0, 3, 0);
    rows[47] = onOffRow("PerformanceSet view state", 0);
    rows[48] = onOffRow("Kit Mute", 0);
    // The kit mute at 48 plus the loop mutes at 49..54 make the seven groups of kGroupMute. Solo
    // repeats this layout at 55..61.
    sixOf(rows, 49, onOffRow("Loop Mute", 0));
    rows[55] = onOffRow("Kit Solo", 0);
    sixOf(rows, 56, onOffRow("Loop Solo", 0));
    sixOf(rows, 62, listRow("ExtEditor", "", 0, 2, 30, 0, kExternalEditorItems.c_str()));
    rows[68] = stateRow("Edited Pad", 1, 48, 1);
    rows[69] = onOffRow("SampleBrowser", 0);
    rows[70] = stateRow("Pad Display State", 0, 2, 0);
    // Host transport coupling starts on for the kit, and the next line does the same for every
    // loop.
    rows[71] = onOffRow("Flag Start/Stop with the host playback Kit", 1);
    sixOf(rows, 72, onOffRow("Flag Start/Stop with the host playback Loop", 1));
    rows[78] = listRow("Auto Vel Setting", "", 0, 6, 7, 0, kAutoVelocityItems.c_str());
    sixOf(rows, 79, listRow("Slice Selector Mode", "", 0, 10, 7, 0, kSliceSelectorItems.c_str()));
    // This last block ends at 90, so all 91 rows are written and none keeps its value-initialised
    // state.
    sixOf(rows, 85, onOffRow("All Slices in One Group", 0));
    return rows;
}

constexpr Rows kRows = makeRows();

}  // namespace

void VintrelGlo_c::defineParameters(ParaSet_c** shared, int programs) {
    // A null shared pointer leaves the part without a set and createdSet_ unchanged.
    if (shared == nullptr) return;
    // This is recorded before any set is created, so it is true only when this call found the
    // shared pointer empty.
    createdSet_ = *shared == nullptr;
    if (createdSet_) {
        // ownSet_ owns the set and *shared receives a raw pointer to it. A later call with the
        // same shared pointer therefore finds it and creates none.
        ownSet_ = std::make_unique<StateKeepingParaSet_c>(kPartId, programs, kParameterCount);
        *shared = ownSet_.get();
    }
    useParaSet(*shared);
    // A set that is already defined keeps its rows; only an undefined set receives kRows.
    if (paraSet == nullptr || paraSet->isDefined()) return;
    defineParameterSet(paraSet, kRows.data(), kParameterCount);
}
