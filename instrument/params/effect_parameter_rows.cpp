// The effect ids: every kind's controls in the slots of the send units and of
// the current sound's inserts (878..4189), the send units' equalisers
// (4190..4399) and strips (4415..4477), and the slot switches (4516..4682).
#include "instrument/params/effect_parameter_rows.h"

namespace {

// A kind takes 69 × n ids: 63 × n for the send slots, 6 × n for the inserts.
const EffectKindControls kKindControls[] = {
    {"Delay",
     param_id::kFirstDelay,
     {{"Wet", 5}, {"Time", 2}, {"Filter", 10}, {"Feedb", 3}, {"Sync", 9}}},
    {"Ping Pong",
     param_id::kFirstPingPong,
     {{"Wet", 11},
      {"Bal", 10},
      {"Stereo", 8},
      {"Feedb", 9},
      {"Left", 4},
      {"Center", 2},
      {"Righ", 7}}},
    {"Flanger",
     param_id::kFirstFlanger,
     {{"Wet", 2}, {"Time", 4}, {"Mod Rate", 9}, {"Mod Depth", 10}, {"Feedb", 5}, {"Inv Fb", 6}}},
    {"Filter",
     param_id::kFirstFilterEffect,
     {{"Wet", 2}, {"Cutoff", 5}, {"Mod Rate", 10}, {"Mod Depth", 8}, {"Reso", 6}, {"Type", 3}}},
    {"Reverb",
     param_id::kFirstReverb,
     {{"Wet", 6}, {"Size", 3}, {"Mod", 10}, {"Damp", 4}, {"Predelay", 7}}},
    {"Gator", param_id::kFirstGator, {{"Smooth", 4}, {"Sync", 3}, {"Left", 1}, {"Right", 2}}},
    {"WahWah",
     param_id::kFirstWahWah,
     {{"Cutoff", 3}, {"Reso", 4}, {"Attack", 7}, {"Release", 8}, {"Sens.", 6}}},
    {"Compr.",
     param_id::kFirstCompressor,
     {{"Attack", 5}, {"Ratio", 2}, {"Thesh.", 3}, {"Release", 4}}},
    {"Crusher",
     param_id::kFirstCrusher,
     {{"Wet", 11}, {"Bits", 2}, {"Cutoff", 7}, {"Reso", 8}, {"S/R", 4}, {"Fil.Type", 6}}},
};

// kKindControls is indexed by kind in addAllEffectParameters, so its length must equal
// kEffectKinds. Adding a kind needs both a row here and a larger kEffectKinds.
static_assert(std::size(kKindControls) == kEffectKinds, "every effect kind has its ids");
// childOf depends on this: with one child per kind in every slot, the child numbers of different
// slots never overlap.
static_assert(ParameterOwner::kChildrenPerSlot == kEffectKinds,
              "a slot's children are its effect kinds");

// Child index, slot-major. With nine kinds per slot, kind 2 in slot 1 is 2 + 9 × 1 = 11.
int childOf(int kind, int slot) {
    return kind + ParameterOwner::kChildrenPerSlot * slot;
}

// formattedName fills each name's %d with the unit number. The parameter indices are the
// equaliser's own, listed in display order rather than index order.
const NamedParameter kSendEqualiser[] = {
    {"Send-EQ %d Lo Sh Freq", 7},  {"Send-EQ %d Lo Sh Gain", 8}, {"Send-EQ %d LoMid Freq", 1},
    {"Send-EQ %d LoMid Gain", 2},  {"Send-EQ %d Lo LoMid Q", 3}, {"Send-EQ %d HiMid Freq", 4},
    {"Send-EQ %d HiMid Gain", 5},  {"Send-EQ %d HiMid Q", 6},    {"Send-EQ %d Hi Sh Freq", 9},
    {"Send-EQ %d Hi Sh Gain", 10},
};

// soundBlock defaults to -1 for rows outside the sound blocks, which the send switches rely on.
void addSwitch(ParameterTableBuilder& table, ParameterOwner owner, int parameter, int partCode,
               int soundBlock = -1) {
    table.add({.name = "-",
               .partCode = partCode,
               .owner = owner,
               .parameter = parameter,
               .soundBlock = soundBlock});
}

// One switch per block and insert slot of the current sound.
void addInsertSwitches(ParameterTableBuilder& table, int firstParameter) {
    // Block-major: all slots of block 0, then all of block 1. Slot s uses firstParameter + 2s, so
    // with 115 the slots get 115, 117 and 119.
    for (int block = 0; block < kSoundBlocks; ++block)
        for (int slot = 0; slot < kEffectSlots; ++slot)
            addSwitch(table, soundSettings(), firstParameter + 2 * slot,
                      ParameterTableRow::kCurrentSound, block);
}

// One switch per send unit and slot.
void addSendSwitches(ParameterTableBuilder& table, int firstParameter) {
    // Unit-major, with the same two-parameter step per slot as the inserts. partCode is the unit
    // number itself.
    for (int unit = 0; unit < kSendUnits; ++unit)
        for (int slot = 0; slot < kEffectSlots; ++slot)
            addSwitch(table, ownerOf(OwnerKind::SendUnit, unit), firstParameter + 2 * slot, unit);
}

}  // namespace

int addEffectParameters(ParameterTableBuilder& table, int kind, const EffectKindControls& k) {
    table.expectNext(k.firstId);
    // Unit 4, slot 1 of the delay is named "Delay 1/1/1 Wet", because 4 / 3 = 1 and 4 % 3 = 1.
    for (int unit = 0; unit < kSendUnits; ++unit)
        for (int slot = 0; slot < kEffectSlots; ++slot)
            for (const NamedParameter& c : k.controls)
                // The unit shows as its group of three and its place in it.
                table.add({.name = formattedName("%s %d/%d/%d %s", k.kindName, unit / 3, unit % 3,
                                                 slot, c.name),
                           .partCode = unit,
                           .owner = ownerOf(OwnerKind::SendEffect, unit, childOf(kind, slot)),
                           .parameter = c.parameter});
    // Insert rows leave partCode at its default and put the block in soundBlock. Every block uses
    // InstrumentEffect 0 with the same child, so only soundBlock tells the blocks apart.
    for (int block = 0; block < kSoundBlocks; ++block)
        for (int slot = 0; slot < kEffectSlots; ++slot)
            for (const NamedParameter& c : k.controls)
                table.add({.name = formattedName("Ins %s %s", k.kindName, c.name),
                           .owner = ownerOf(OwnerKind::InstrumentEffect, 0, childOf(kind, slot)),
                           .parameter = c.parameter,
                           .soundBlock = block});
    // Returns the id after the kind's last row, which should equal the next kind's first id.
    return table.nextId();
}

void addAllEffectParameters(ParameterTableBuilder& table) {
    // Kinds follow kKindControls order. Each call re-anchors at its kind's firstId, and the
    // returned id is not used here.
    for (int kind = 0; kind < kEffectKinds; ++kind)
        addEffectParameters(table, kind, kKindControls[kind]);
}

void addSendEqualisers(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstSendEq);
    // Unit-major, with ten rows per unit in kSendEqualiser order. Together they fill the 210 ids
    // 4190..4399, so this section holds ten rows for each of 21 units.
    for (int unit = 0; unit < kSendUnits; ++unit)
        for (const NamedParameter& c : kSendEqualiser)
            table.add({.name = formattedName(c.name, unit),
                       .partCode = ParameterTableRow::kNoSelection + unit,
                       .owner = ownerOf(OwnerKind::SendEq, unit),
                       .parameter = c.parameter});
}

void addSendStrips(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstSendStrip);
    for (int unit = 0; unit < kSendUnits; ++unit) {
        // Offsets kNoSelection by the unit number; the unit's equaliser rows above use the same
        // code.
        const int partCode = ParameterTableRow::kNoSelection + unit;
        const ParameterOwner level = ownerOf(OwnerKind::SendLevel, unit);
        // Three rows per unit, so 4415..4477 holds 63 rows. Volume and pan belong to the unit's
        // level owner, routing to the unit itself.
        table.add({.name = formattedName("Volume Snd %d", unit),
                   .partCode = partCode,
                   .owner = level,
                   .parameter = 1});
        table.add({.name = formattedName("Routing Snd %d", unit),
                   .partCode = partCode,
                   .owner = ownerOf(OwnerKind::SendUnit, unit),
                   .parameter = 7});
        table.add({.name = formattedName("Pan Snd %d", unit),
                   .partCode = partCode,
                   .owner = level,
                   .parameter = 2});
    }
}

// "EQ On" of the sound and of each unit, then "Eff n On" of the inserts, of
// the units and of the inserts again, then "Eff n Type" of the units and the
// inserts. The repeated insert switches are aliases of the first.
void addEffectSwitches(ParameterTableBuilder& table) {
    // The counts are 2 sound EQ rows, one row per unit, then insert runs of 6 rows and send runs
    // of one row per unit and slot, filling 4516..4682.
    table.expectNext(param_id::kFirstEffectSwitch);
    for (int block = 0; block < kSoundBlocks; ++block)
        addSwitch(table, soundSettings(), 125, ParameterTableRow::kCurrentSound, block);
    for (int unit = 0; unit < kSendUnits; ++unit)
        addSwitch(table, ownerOf(OwnerKind::SendUnit, unit), 8, unit);
    addInsertSwitches(table, 115);
    // Send "On" switches at parameters 2, 4 and 6 of each unit.
    addSendSwitches(table, 2);
    addInsertSwitches(table, 115);
    // Send "Type" switches at parameters 1, 3 and 5; the inserts' types follow at 114, 116 and
    // 118.
    addSendSwitches(table, 1);
    addInsertSwitches(table, 114);
}
