// The parameter table's build, in id order, and its link passes.
#include "instrument/params/parameter_table.h"

#include <map>
#include <tuple>

#include "instrument/params/editor_parameter_rows.h"
#include "instrument/params/effect_parameter_rows.h"
#include "instrument/params/sound_parameter_rows.h"

// Each family's function checks its own first id, so these calls must stay in id order.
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
    // This throws if the families together wrote more or fewer than 5576 rows.
    table.expectNext(kParameterCount);
    return rows;
}

void linkParameterAliases(const std::vector<ParameterTableRow>& rows,
                          const AddParameterLink& addLink) {
    using AliasKey = std::tuple<OwnerKind, int, int, int, int>;
    std::map<AliasKey, std::vector<int>> groups;
    // The block, page group, name and sound block are left out of the key, so ids 0 and 80, the
    // two edit blocks' first pitch-envelope row, fall into one group.
    const auto keyOf = [](const ParameterTableRow& row) {
        return AliasKey{row.owner.kind, row.owner.index, row.owner.child, row.part(),
                        row.parameter};
    };
    // Ids are appended in ascending order, and ownerless rows such as the bare tags are never
    // grouped.
    for (int id = 0; id < static_cast<int>(rows.size()); ++id)
        if (!rows[id].owner.isNone()) groups[keyOf(rows[id])].push_back(id);
    // Highest id first, as a pass from the top down appends them.
    for (int id = static_cast<int>(rows.size()) - 1; id >= 0; --id) {
        if (rows[id].owner.isNone()) continue;
        // For 5568 and 5574, the pass at 5574 appends 5574 to 5568's row, and the pass at 5568
        // appends 5568 to 5574's; a group of n ids yields n(n-1) links.
        for (int other : groups[keyOf(rows[id])])
            if (other != id) addLink(other, id);
    }
}

// Each link is one way: the second id is appended to the first id's row only.
void addFixedParameterLinks(const AddParameterLink& addLink) {
    using namespace param_id;
    addLink(kKitHostStart, kKitGrooveOn);
    for (int loop = 0; loop < 6; ++loop) {
        const int editedSlice = loopRow(loop, kLoopEditedSlice);
        const int load = loopRow(loop, kLoopLoad);
        addLink(kFirstLoopHostStart + loop, loopRow(loop, kLoopGrooveOn));
        addLink(load, loopRow(loop, kLoopFile));
        addLink(load, editedSlice);
        addLink(loopRow(loop, kLoopThreshold), editedSlice);
        addLink(editedSlice, kCurrentSoundNotesOn);
        addLink(editedSlice, kFirstLoopSampleDisplay);  // loop 0's display, for every loop
        // For loop 1, load 5430 is linked to its own display at 5283.
        addLink(load, kFirstLoopSampleDisplay + kSampleDisplayStride * loop);
    }
}
