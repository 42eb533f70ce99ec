// The editor's state and switches (4490..4515), the pads' displays
// (4683..4970) and the file, kit and key-map fields (4971..5095).
#include "instrument/params/editor_parameter_rows.h"

namespace {

// addPerPad emits one row per pad, so each call adds 48 ids. The six runs of 48 in
// addPadDisplayRows fill the 288 ids 4683..4970.
constexpr int kPads = 48;
// Each run of kLoops rows below covers six consecutive parameters of one owner, one for each loop
// slot.
constexpr int kLoops = 6;

// One row per pad, each selecting its pad.
void addPerPad(ParameterTableBuilder& table, ParameterOwner owner, int parameter,
               bool showsValue = false) {
    // The n-th row of a run carries partCode n for pads 0..47. The first run therefore puts pad 5
    // at id 4683 + 5 = 4688.
    for (int pad = 0; pad < kPads; ++pad)
        table.add({.name = "-",
                   .showsValue = showsValue,
                   .partCode = pad,
                   .owner = owner,
                   .parameter = parameter});
}

}  // namespace

void addGlobal(ParameterTableBuilder& table, OwnerKind owner, int parameter, const char* name) {
    table.add({.name = name,
               .partCode = ParameterTableRow::kNoSelection,
               .owner = ownerOf(owner),
               .parameter = parameter});
}

// Covers parameters firstParameter through firstParameter + count - 1, one id each. For example,
// (79, 6) gives parameters 79..84.
void addGlobalRun(ParameterTableBuilder& table, OwnerKind owner, int firstParameter, int count,
                  const char* name) {
    for (int i = 0; i < count; ++i) addGlobal(table, owner, firstParameter + i, name);
}

void addEditorStateRows(ParameterTableBuilder& table) {
    // 7 tags, 5 single rows, two runs of 6 and 2 block rows make the 26 ids 4490..4515.
    table.expectNext(param_id::kFirstEditorState);
    table.addTags(7, "-");
    addGlobal(table, OwnerKind::SynthSettings, 25, "-");
    addGlobal(table, OwnerKind::ControllerSettings, 1, "-");
    addGlobal(table, OwnerKind::ControllerSettings, 2, "-");
    addGlobal(table, OwnerKind::InstrumentSettings, 45, "-");
    addGlobal(table, OwnerKind::SystemSettings, 2, "-");
    addGlobalRun(table, OwnerKind::InstrumentSettings, 79, kLoops, "-");
    addGlobalRun(table, OwnerKind::InstrumentSettings, 85, kLoops, "-");
    // Parameter 72 of the sound settings, added once for sound block 0 and once for block 1, with
    // the default partCode.
    for (int block = 0; block < 2; ++block)
        table.add({.name = "-", .owner = soundSettings(), .parameter = 72, .soundBlock = block});
}

void addPadDisplayRows(ParameterTableBuilder& table) {
    // Between the first and second runs sit 48 bare tags, one per pad, so the three synth-settings
    // runs and the sound-settings run start 96, 144, 192 and 240 ids in.
    table.expectNext(param_id::kFirstPadFileMenu);
    addPerPad(table, soundSettings(), 71);
    table.addTags(kPads, "-");
    addPerPad(table, synthSoundSettings(), 16);
    addPerPad(table, soundSettings(), 1, true);
    addPerPad(table, synthSoundSettings(), 6);
    addPerPad(table, synthSoundSettings(), 10);
}

void addFileAndKitRows(ParameterTableBuilder& table) {
    // These rows total 125 and fill 4971..5095. Every run here is counted into that total, so
    // changing kLoops or any count moves every later id.
    table.expectNext(param_id::kEditedPad);
    addGlobal(table, OwnerKind::InstrumentSettings, 68, "-");
    table.add({.partCode = 0, .owner = soundSettings(), .parameter = 7});
    for (int loop = 0; loop < kLoops; ++loop)
        table.add({.partCode = 0, .owner = ownerOf(OwnerKind::Slicer, loop), .parameter = 46});
    addGlobalRun(table, OwnerKind::InstrumentSettings, 23, kLoops);
    // Seven consecutive parameters each, 48..54 and then 55..61.
    addGlobalRun(table, OwnerKind::InstrumentSettings, 48, 1 + kLoops);
    addGlobalRun(table, OwnerKind::InstrumentSettings, 55, 1 + kLoops);
    addGlobal(table, OwnerKind::SynthSettings, 5);
    table.add({.name = "-", .owner = synthSoundSettings(), .parameter = 16});
    for (int loop = 0; loop < kLoops; ++loop)
        table.add({.name = "-",
                   .partCode = ParameterTableRow::kNoSelection,
                   .owner = ownerOf(OwnerKind::Slicer, loop),
                   .parameter = 6});
    addGlobal(table, OwnerKind::KitSettings, 1);
    // This run starts at parameter 1 again, so KitSettings parameter 1 gets two ids: the single
    // row above and this run's first.
    addGlobalRun(table, OwnerKind::KitSettings, 1, 26);
    table.add({.owner = soundSettings(), .parameter = 11});  // page group 1's selector
    addGlobal(table, OwnerKind::SynthSettings, 8);
    addGlobal(table, OwnerKind::SynthSystemSettings, 3);
    addGlobal(table, OwnerKind::SystemSettings, 1);
    addGlobal(table, OwnerKind::SynthSystemSettings, 4);
    addGlobal(table, OwnerKind::SynthSystemSettings, 5);
    addGlobal(table, OwnerKind::SynthSettings, 9);
    // The pads' notes in user map 0, moved to the active map by page group 4.
    for (int pad = 0; pad < kPads; ++pad)
        table.add({.partCode = 0,
                   .pageGroup = 4,
                   .owner = ownerOf(OwnerKind::PadMapper),
                   .parameter = 8 + 4 * pad});
    // The note rows above step by 4 from 8, so pad 47 reaches parameter 196. This row then takes
    // the mapper's parameter 1.
    table.add({.partCode = 0, .owner = ownerOf(OwnerKind::PadMapper), .parameter = 1});
    table.addTags(4, "");
    table.add({.owner = soundSettings(), .parameter = 30, .writeProtected = true});
    table.add({.partCode = ParameterTableRow::kNoSelection,
               .owner = instrumentSettings(),
               .parameter = 78,
               .callback = ParameterCallback::ApplyAutoVelocity});
}
