// The editor's displays: the zone editor (5096..5193), the view switches and
// the kit groove (5194..5238), and the sample displays (5239..5392).
#include "instrument/params/editor_parameter_rows.h"

namespace {

constexpr int kZoneStride = 20;  // parameters per zone in the pool's set
constexpr int kFirstZoneParameter = 9;
constexpr int kSampleDisplays = 7;  // the pads', then each loop's

// One place of a zone-editor row: an offset from the zone's first parameter
// (-1: no owner) and the page group that moves it.
struct ZoneControl {
    int offset;
    int pageGroup;
};
constexpr int kFilenamePageGroup = -1;  // 1 in rows 0..5, 2 in row 6

const ZoneControl kZoneRow[] = {
    {0, kFilenamePageGroup},
    {-1, 0},
    {-1, 0},
    {-1, 0},
    {-1, 0},
    {4, 1},
    {5, 1},
    {19, 1},
    {6, 2},
    {7, 2},
    {-1, 0},
    {8, 1},
    {10, 1},
    {17, 2},
};

// One place of a sample display: the owner and parameter, and the flags that
// differ between the pads' display and the loops'.
struct DisplayControl {
    const char* name;  // the pads' display only; the loops' keep none
    OwnerKind owner;
    int parameter;
    bool writeProtected;
    bool inSliceBlock;  // the loops' place belongs to the slice block
    bool pagedOnPads;   // page group 2 on the pads' display
};

const DisplayControl kSampleDisplay[] = {
    {"Env Pit Pitch 1", OwnerKind::PitchEnvelope, 1, true, true, false},
    {"Env Pit Time 1", OwnerKind::PitchEnvelope, 2, true, true, false},
    {"Env Pit Pitch 2", OwnerKind::PitchEnvelope, 3, true, true, false},
    {"Env Pit Time 2", OwnerKind::PitchEnvelope, 4, true, true, false},
    {"SD Zoom", OwnerKind::SoundSettings, 27, true, false, false},
    {"SD Slider", OwnerKind::SoundSettings, 28, true, false, false},
    {"Env Amp Attack", OwnerKind::AmpEnvelope, 1, true, true, false},
    {"Env Amp Hold", OwnerKind::AmpEnvelope, 2, true, true, false},
    {"Env Amp Decay", OwnerKind::AmpEnvelope, 3, true, true, false},
    {"Env Amp Sustan", OwnerKind::AmpEnvelope, 4, true, true, false},
    {"Env Amp Release", OwnerKind::AmpEnvelope, 5, true, true, false},
    {"Env Fil Attack", OwnerKind::FilterEnvelope, 1, true, true, false},
    {"Env Fil Hold", OwnerKind::FilterEnvelope, 2, true, true, false},
    {"Env Fil Decay", OwnerKind::FilterEnvelope, 3, true, true, false},
    {"Env Fil Sustan", OwnerKind::FilterEnvelope, 4, true, true, false},
    {"Env Fil Release", OwnerKind::FilterEnvelope, 5, true, true, false},
    {"SD Filter Disp", OwnerKind::SoundSettings, 17, true, true, false},
    {"SD Start", OwnerKind::SamplePool, 15, false, false, true},
    {"SD End", OwnerKind::SamplePool, 16, false, false, true},
    {"SD Zoom", OwnerKind::SoundSettings, 27, false, false, false},
    {"SD Scroll", OwnerKind::SoundSettings, 28, false, false, false},
    {"Scrollbar Size", OwnerKind::SoundSettings, 29, true, false, false},
};

void addZoneRow(ParameterTableBuilder& table, int row) {
    // Rows 0..5 show six zones of a zone page; row 6 shows the display's zone.
    const int zoneBase = kFirstZoneParameter + kZoneStride * (row < 6 ? row : 0);
    for (const ZoneControl& c : kZoneRow) {
        if (c.offset < 0) {
            table.addTags(1, "");
            continue;
        }
        const int group = c.pageGroup == kFilenamePageGroup ? (row < 6 ? 1 : 2) : c.pageGroup;
        table.add({.pageGroup = group,
                   .owner = ownerOf(OwnerKind::SamplePool),
                   .parameter = zoneBase + c.offset});
    }
}

void addGrooveFields(ParameterTableBuilder& table) {
    const ParameterOwner kitGroove = ownerOf(OwnerKind::GroovePlayer, 0);
    for (int parameter : {2, 2, 6, 7, 8, 9, 10, 11, 12, 13, -1, 2}) {
        if (parameter < 0)
            table.addTags(1, "");
        else
            table.add({.partCode = ParameterTableRow::kNoSelection,
                       .owner = kitGroove,
                       .parameter = parameter});
    }
}

void addSampleDisplay(ParameterTableBuilder& table, bool pads) {
    for (const DisplayControl& c : kSampleDisplay)
        table.add({.name = pads ? c.name : "",
                   .pageGroup = pads && c.pagedOnPads ? 2 : 0,
                   .owner = ownerOf(c.owner),
                   .parameter = c.parameter,
                   .writeProtected = c.writeProtected,
                   .soundBlock = !pads && c.inSliceBlock ? 1 : -1});
}

}  // namespace

void addZoneEditorRows(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstZoneRow);
    for (int row = 0; row < param_id::kZoneRows; ++row) addZoneRow(table, row);
}

void addViewRows(ParameterTableBuilder& table) {
    table.expectNext(param_id::kVersionText);
    table.add({.partCode = 0,
               .owner = ownerOf(OwnerKind::SynthSystemSettings),
               .parameter = 12,
               .writeProtected = true});
    table.addTags(2, "-");
    addGlobal(table, OwnerKind::SynthSystemSettings, 2, "-");
    table.addTags(2, "");
    addGrooveFields(table);
    table.addTags(16, "");
    table.add({.partCode = 0,
               .owner = ownerOf(OwnerKind::SynthSettings),
               .parameter = 21,
               .writeProtected = true});
    addGlobal(table, OwnerKind::SynthSettings, 23);
    for (int i = 0; i < 2; ++i)
        table.add({.owner = soundSettings(), .parameter = 23, .soundBlock = 0});
    table.add({.name = "-", .owner = synthSoundSettings(), .parameter = 7, .soundBlock = 0});
    table.add({.name = "-", .owner = soundSettings(), .parameter = 67, .soundBlock = 0});
    table.addTags(3, "-");
    addGlobal(table, OwnerKind::InstrumentSettings, 29);
    addGlobal(table, OwnerKind::InstrumentSettings, 30);
}

void addSampleDisplayRows(ParameterTableBuilder& table) {
    table.expectNext(param_id::kPadSampleDisplay);
    for (int display = 0; display < kSampleDisplays; ++display)
        addSampleDisplay(table, display == 0);
}
