// The two sound edit blocks, ids 0..159: the same 80 controls of the current
// sound, once for the pads and once for the loop slices, so that group editing
// knows which block a change came from.
#include "instrument/params/sound_parameter_rows.h"

namespace {

// This is place 2 of kPageGroups, Matrix Screen with stride 4: a matrix row's parameter moves by 4
// × the screen's value, so Mod-Amount 0 at 43 reads 51 on screen 2, and the end of -1 sets no
// limit.
constexpr int kMatrixPageGroup = 3;

// Rows of one owner, each showing its value or not.
void addOwned(ParameterTableBuilder& table, int block, ParameterOwner owner, bool showsValue,
              std::initializer_list<NamedParameter> parameters) {
    // Rows keep the default part code of the current sound, and only soundBlock tells the blocks
    // apart; since the alias key ignores it, offset j of block 0 is linked to 80 + j.
    for (const NamedParameter& p : parameters)
        table.add({.name = p.name,
                   .showsValue = showsValue,
                   .owner = owner,
                   .parameter = p.parameter,
                   .soundBlock = block});
}

void addEnvelopes(ParameterTableBuilder& table, int block) {
    // These are offsets 0..5; the two rows named "Env Pit Curve 1" hold parameters 5 and 6, two
    // values under one name.
    addOwned(table, block, ownerOf(OwnerKind::PitchEnvelope), true,
             {{"Env Pit Pitch 1", 1},
              {"Env Pit Time 1", 2},
              {"Env Pit Pitch 2", 3},
              {"Env Pit Time 2", 4},
              {"Env Pit Curve 1", 5},
              {"Env Pit Curve 1", 6}});
    // These are offsets 6..14; "Sust.Time" takes offset 10 between sustain and release, which
    // keeps release at 11.
    addOwned(table, block, ownerOf(OwnerKind::AmpEnvelope), true,
             {{"Env Amp Attack", 1},
              {"Env Amp Hold", 2},
              {"Env Amp Decay", 3},
              {"Env Amp Sustain", 4},
              {"Env Amp Sust.Time", 9},
              {"Env Amp Release", 5},
              {"Env Amp A-Curve", 6},
              {"Env Amp D-Curve", 7},
              {"Env Amp R-Curve", 8}});
}

// Four rows of the modulation matrix; "Matrix Screen" pages through them.
void addMatrixRows(ParameterTableBuilder& table, int block) {
    for (int r = 0; r < 4; ++r) {
        // Row r takes offsets 18 + 3 r to 20 + 3 r, and its names count from 0, so the first is
        // "Mod-Amount 0".
        const NamedParameter row[] = {
            {"Mod-Amount %d", 43 + r}, {"Mod-Source %d", 31 + r}, {"Mod-Destination %d", 55 + r}};
        for (const NamedParameter& p : row)
            table.add({.name = formattedName(p.name, r),
                       .pageGroup = kMatrixPageGroup,
                       .owner = soundSettings(),
                       .parameter = p.parameter,
                       .soundBlock = block});
    }
}

void addLfos(ParameterTableBuilder& table, int block) {
    // LFO l takes offsets 30 + 5 l to 34 + 5 l: four parameters of its own module, then its
    // retrigger switch, sound setting 73 + l.
    for (int l = 0; l < 3; ++l) {
        const NamedParameter lfo[] = {{"LFO %d Symmetry", 10},
                                      {"LFO %d Frequency", 3},
                                      {"LFO %d Sync", 5},
                                      {"LFO %d Waveform", 2}};
        for (const NamedParameter& p : lfo)
            table.add({.name = formattedName(p.name, l),
                       .showsValue = true,
                       .owner = ownerOf(OwnerKind::Lfo, l),
                       .parameter = p.parameter,
                       .soundBlock = block});
        table.add({.name = formattedName("LFO %d Retrigger", l),
                   .showsValue = true,
                   .owner = soundSettings(),
                   .parameter = 73 + l,
                   .soundBlock = block});
    }
}

void addFilter(ParameterTableBuilder& table, int block) {
    // These are offsets 45..59: operation, cutoff, resonance, type, envelope inverse and envelope
    // depth, then the filter envelope from 51.
    addOwned(table, block, soundSettings(), false, {{"Filter Operation", 17}});
    addOwned(table, block, ownerOf(OwnerKind::VoiceFilter), true,
             {{"Filter Cutoff", 3}, {"Filter Resonance", 4}});
    addOwned(table, block, soundSettings(), false,
             {{"Filter Type", 14}, {"Filter Env Inverse", 16}});
    addOwned(table, block, soundSettings(), true, {{"Filter Env-Depth", 15}});
    addOwned(table, block, ownerOf(OwnerKind::FilterEnvelope), true,
             {{"Env Fil Attack", 1},
              {"Env Fil Hold", 2},
              {"Env Fil Decay", 3},
              {"Env Fil Sustain", 4},
              {"Env Fil Sust.Time", 9},
              {"Env Fil Release", 5},
              {"Env Fil A-Curve", 6},
              {"Env Fil D-Curve", 7},
              {"Env Fil R-Curve", 8}});
}

void addToneModules(ParameterTableBuilder& table, int block) {
    // These are offsets 60..79: the equaliser at 60..69, drive at 70, crush at 71, the compressor
    // at 72..75, then the hum rows with Hum On at 76.
    addOwned(table, block, ownerOf(OwnerKind::InstrumentEq), true,
             {{"EQ Lo Sh Freq", 7},
              {"EQ Lo Sh Gain", 8},
              {"EQ LoMid Freq", 1},
              {"EQ LoMid Gain", 2},
              {"EQ LoMid Q", 3},
              {"EQ HiMid Freq", 4},
              {"EQ HiMid Gain", 5},
              {"EQ HiMid Q", 6},
              {"EQ Hi Sh Freq", 9},
              {"EQ Hi Sh Gain", 10}});
    addOwned(table, block, ownerOf(OwnerKind::Distortion), true, {{"Drive", 2}});
    addOwned(table, block, ownerOf(OwnerKind::Crusher), true, {{"Crush", 2}});
    // The compressor of insert slot 0: the kind-7 module of the slot's nine.
    addOwned(
        table, block, ownerOf(OwnerKind::InstrumentEffect, 0, 7), true,
        {{"Compr Attack", 5}, {"Compr Ratio", 2}, {"Compr Threshold", 3}, {"Compr Release", 4}});
    addOwned(table, block, soundSettings(), true,
             {{"Hum On", 68}, {"Hum Style", 25}, {"Hum Exactness", 26}});
    addOwned(table, block, ownerOf(OwnerKind::Hum), true, {{"Hum Spectrum", 2}});
}

void addSoundEditBlock(ParameterTableBuilder& table, int block) {
    // Block 1 must begin at 80, so a block 0 of more or fewer than 80 rows throws here.
    table.expectNext(param_id::kEditBlockLength * block);
    addEnvelopes(table, block);
    // These are offsets 15..17, and their values are not shown.
    addOwned(table, block, soundSettings(), false,
             {{"Matrix Screen", 113}, {"Channel Volume", 18}, {"Velocity Volume", 19}});
    addMatrixRows(table, block);
    addLfos(table, block);
    addFilter(table, block);
    addToneModules(table, block);
}

}  // namespace

void addSoundEditBlocks(ParameterTableBuilder& table) {
    addSoundEditBlock(table, 0);
    addSoundEditBlock(table, 1);
}

void addSliceGroup(ParameterTableBuilder& table) {
    // This is id 160, the only row between the edit blocks and the pad strips.
    table.expectNext(param_id::kSliceGroup);
    table.add(
        {.name = "Slice Group", .showsValue = true, .owner = soundSettings(), .parameter = 76});
}
