// The loops' rows (5393..5575): groove switches, the host-start flags, each
// loop's row of controls, the information of the loop shown, and the
// browser and view states.
#include "instrument/params/editor_parameter_rows.h"

namespace {

// Loops 0..5; the host-start run, the rows and the slicer and groove-player indexes below all
// count by it.
constexpr int kLoops = 6;

// The information of the loop shown: the slicer parameters in display order.
void addLoopInformation(ParameterTableBuilder& table) {
    // These are 40 slicer parameters, filling ids 5473..5512; 23 comes before 22, and the third
    // entry, parameter 9, lands on 5475, the loop tempo.
    std::vector<int> parameters = {8, 7, 9, 6};
    for (int p = 10; p <= 21; ++p) parameters.push_back(p);
    parameters.push_back(23);
    parameters.push_back(22);
    for (int p = 24; p <= 45; ++p) parameters.push_back(p);
    // Built on loop 0's slicer; the page reaction re-points them.
    for (int parameter : parameters)
        table.add({.name = "-",
                   .partCode = ParameterTableRow::kNoSelection,
                   .owner = ownerOf(OwnerKind::Slicer, 0),
                   .parameter = parameter});
}

// Each loop takes nine ids, so loop k's row starts at 5419 + 9 k (loop 2 at 5437): seven controls
// in LoopRow order, then two bare tags.
void addLoopRow(ParameterTableBuilder& table, int loop) {
    struct LoopControl {
        ParameterOwner owner;
        int parameter;
        bool writeProtected;
    };
    const ParameterOwner slicer = ownerOf(OwnerKind::Slicer, loop);
    // The entries follow the LoopRow places: groove on, file, load, threshold, edited slice,
    // length, MIDI channel; only the file and load rows are write protected.
    const LoopControl row[] = {
        {ownerOf(OwnerKind::GroovePlayer, 1 + loop), 1, false},
        {slicer, 1, true},
        {slicer, 5, true},
        {slicer, 4, false},
        {instrumentSettings(), 17 + loop, false},
        {slicer, 7, false},
        {instrumentSettings(), 11 + loop, false},
    };
    for (const LoopControl& c : row)
        table.add({.name = "-",
                   .partCode = ParameterTableRow::kNoSelection,
                   .owner = c.owner,
                   .parameter = c.parameter,
                   .writeProtected = c.writeProtected});
    // These tags pad the row to the stride of nine; without them every later row would start at
    // the wrong id.
    table.addTags(2, "");
}

}  // namespace

void addLoopRows(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstRowButtonTag);
    // These are ids 5393..5408, with the zone table tag at 5401 among them.
    table.addTags(16, "-");
    // This is id 5409, the kit groove switch; the kit's groove player is index 0, and loop k's is
    // 1 + k.
    table.add({.name = "-",
               .partCode = ParameterTableRow::kNoSelection,
               .owner = ownerOf(OwnerKind::GroovePlayer, 0),
               .parameter = 1});
    table.add({.name = "-",
               .partCode = ParameterTableRow::kNoSelection,
               .owner = ownerOf(OwnerKind::SynthSystemSettings),
               .parameter = 8,
               .writeProtected = true});
    addGlobal(table, OwnerKind::SynthSystemSettings, 8, "-");
    addGlobal(table, OwnerKind::InstrumentSettings, 71, "-");
    addGlobalRun(table, OwnerKind::InstrumentSettings, 72, kLoops, "-");
    for (int loop = 0; loop < kLoops; ++loop) addLoopRow(table, loop);
    addLoopInformation(table);
    addGlobal(table, OwnerKind::InstrumentSettings, 10);
    addGlobal(table, OwnerKind::InstrumentSettings, 46);
    // These are the 50 bare tags 5515..5564.
    table.addTags(50, "");
    addGlobal(table, OwnerKind::InstrumentSettings, 69);
    addGlobal(table, OwnerKind::InstrumentSettings, 47);
    addGlobal(table, OwnerKind::InstrumentSettings, 70);
    // These are ids 5568..5573, instrument settings 62..67, each with part 0 selected.
    for (int i = 0; i < 6; ++i)
        table.add({.partCode = 0, .owner = instrumentSettings(), .parameter = 62 + i});
    // Id 5574 repeats 5568's owner, part and parameter, so linkParameterAliases links the two.
    table.add({.partCode = 0, .owner = instrumentSettings(), .parameter = 62});
    // This is the last id, 5575, left at the default part code of the current sound.
    table.add({.name = "-", .owner = soundSettings(), .parameter = 71});
}
