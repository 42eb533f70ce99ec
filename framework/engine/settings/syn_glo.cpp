// The synth-global settings table.
#include "framework/engine/settings/syn_glo.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/engine/settings/pitch_bend_items.h"
#include "framework/engine/settings/setting_rows.h"

SynGlo_c::SynGlo_c(int outputCount) : outputCount_(std::max(outputCount, 0)) {}

void SynGlo_c::defineParameters(ParaSet_c** shared, int /*programs*/) {
    defineSingleSlotParameters(shared);
}

void SynGlo_c::defineSingleSlotParameters(ParaSet_c** shared) {
    using namespace setting_rows;
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (set == nullptr) return;
    const int outs = outputCount_;
    const SettingRow rows[kParameterCount] = {
        number("Version", 200, 9900, 200, 2),
        number("Edit Ins", 0, 64, 0),
        onOff("Undo/Redo", 0),
        number("Glo Tune", 4153, 4662, 4400, 1),
        onOff("CCAssignActive", 0),
        onOff("Saved or Loaded Presets", 0),
        number("CPU Load", 0, 1000, 0, 1, "%"),
        number("SRFactor", 10, 100, 100, 2),
        number("VelCurve", 0, 9, 5),
        onOff("Automatik 1", 0),
        number("keyboard", 0, 1000000, 0),
        number("Stereo Outs", 0, outs, 1),
        number("Mono Outs", 0, outs, 0),
        list("KQ Ins MPD", 5, 0, 2, 0, "Pan  LevelTune "),
        list(nullptr, 8, 0, 2, 0, "Circular Linear KitVers5"),
        onOff(nullptr, 0),
        number("Generation Range", 0, 100, 5, 2, "%", 4.0f),
        text("ECS Save Path"),
        text("ECS Load Path"),
        text("Version string to display"),
        number("System Error Code", 0, 65535, 0),
        onOff("SynthEdited", 0),
        onOff("Choke", 1),
        list("Sample Display", 4, 0, 1, 0, "Off Norm"),
        fileName("Kit Name Display"),
        number("Edit Page", 0, 99, 0),
        number("Program", 0, 127, 0),
        number("Bank", 0, 127, 0),
        decibel("Master Vol", -24, 6, 0),
        text("Multi Save"),
        text("Multi Load"),
        number("Pitch Bend Up Amount", 0, 24, 2, 0, "semitones"),
        list("Pitch Bend Down Amount", 4, -1, 24, -1, kPitchBendDownItems, "semitones"),
        list("MIDI CC Mode", 12, 0, 1, 1, "receive onlyreceive+send"),
    };
    defineRows(*set, rows, kParameterCount);
    set->replicateFirstSlot();
}
