// The parameter table's build, in id order, and its link passes.
#include "instrument/params/parameter_table.h"

#include <map>
#include <tuple>

#include "instrument/params/editor_parameter_rows.h"
#include "instrument/params/effect_parameter_rows.h"
#include "instrument/params/sound_parameter_rows.h"

std::vector<ParameterTableRow> buildParameterRows() {
    std::vector<ParameterTableRow> rows;
    rows.reserve(kParameterCount);
    ParameterTableBuilder table(rows);
    addSoundEditBlocks(table);
    addSliceGroup(table);
    addPadStrips(table);
    addInformationFields(table);
    addDrumVoices(table);
    addAllEffectParameters(table);
    addSendEqualisers(table);
    addVolumesAndTunings(table);
    addSendStrips(table);
    addCurrentSliceStrip(table);
    addEditorStateRows(table);
    addEffectSwitches(table);
    addPadDisplayRows(table);
    addFileAndKitRows(table);
    addZoneEditorRows(table);
    addViewRows(table);
    addSampleDisplayRows(table);
    addLoopRows(table);
    table.expectNext(kParameterCount);
    return rows;
}

void linkParameterAliases(const std::vector<ParameterTableRow>& rows,
                          const AddParameterLink& addLink) {
    using AliasKey = std::tuple<OwnerKind, int, int, int, int>;
    std::map<AliasKey, std::vector<int>> groups;
    const auto keyOf = [](const ParameterTableRow& row) {
        return AliasKey{row.owner.kind, row.owner.index, row.owner.child, row.part(),
                        row.parameter};
    };
    for (int id = 0; id < static_cast<int>(rows.size()); ++id)
        if (!rows[id].owner.isNone()) groups[keyOf(rows[id])].push_back(id);
    // Highest id first, as a pass from the top down appends them.
    for (int id = static_cast<int>(rows.size()) - 1; id >= 0; --id) {
        if (rows[id].owner.isNone()) continue;
        for (int other : groups[keyOf(rows[id])])
            if (other != id) addLink(other, id);
    }
}

void addFixedParameterLinks(const AddParameterLink& addLink) {
    addLink(5412, 5409);  // the kit's host-start flag → the kit groove's switch
    for (int loop = 0; loop < 6; ++loop) {
        const int editedSlice = 5423 + 9 * loop;
        const int sampleDisplay = 5261 + 22 * loop;
        addLink(5413 + loop, editedSlice - 4);
        addLink(editedSlice - 2, editedSlice - 3);
        addLink(editedSlice - 2, editedSlice);
        addLink(editedSlice - 1, editedSlice);
        addLink(editedSlice, 4489);
        addLink(editedSlice, 5261);  // loop 0's display block, for every loop
        addLink(editedSlice - 2, sampleDisplay);
    }
}
