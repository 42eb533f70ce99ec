// The synth-global settings table.
#include "framework/engine/settings/syn_glo.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/settings/pitch_bend_items.h"

// A negative count is raised to 0, so the ranges of "Stereo Outs" and "Mono Outs" are at least
// 0..0.
SynGlo_c::SynGlo_c(int outputCount) : outputCount_(std::max(outputCount, 0)) {}

// programs is ignored because the synth-global block always has one slot.
void SynGlo_c::defineParameters(ParaSet_c** shared, int /*programs*/) {
    defineSingleSlotParameters(shared);
}

void SynGlo_c::defineSingleSlotParameters(ParaSet_c** shared) {
    // This asks for one program slot of 34 parameters; without a set, nothing is defined.
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (set == nullptr) return;
    const int outs = outputCount_;
    // Entries must stay in parameter-number order to match the header enum (Glo Tune at 3, Master
    // Vol at 28, MIDI CC Mode at 33). In a list row, the number after min and max is the item
    // width. For example, "Pan  LevelTune " at width 5 gives the items "Pan  ", "Level" and "Tune
    // " for values 0..2. Pitch Bend Down at width 4 gives 26 items for -1..24, the first being
    // "link".
    const ParameterRow rows[kParameterCount] = {
        numberRow("Version", "", 200, 9900, 2, 200),
        numberRow("Edit Ins", "", 0, 64, 0, 0),
        onOffRow("Undo/Redo", 0),
        numberRow("Glo Tune", "", 4153, 4662, 1, 4400),
        onOffRow("CCAssignActive", 0),
        onOffRow("Saved or Loaded Presets", 0),
        numberRow("CPU Load", "%", 0, 1000, 1, 0),
        numberRow("SRFactor", "", 10, 100, 2, 100),
        numberRow("VelCurve", "", 0, 9, 0, 5),
        onOffRow("Automatik 1", 0),
        numberRow("keyboard", "", 0, 1000000, 0, 0),
        numberRow("Stereo Outs", "", 0, outs, 0, 1),
        numberRow("Mono Outs", "", 0, outs, 0, 0),
        listRow("KQ Ins MPD", "", 0, 2, 5, 0, "Pan  LevelTune "),
        listRow(nullptr, "", 0, 2, 8, 0, "Circular Linear KitVers5"),
        onOffRow(nullptr, 0),
        numberRow("Generation Range", "%", 0, 100, 2, 5, 4.0f),
        textRow("ECS Save Path", false),
        textRow("ECS Load Path", false),
        textRow("Version string to display", false),
        numberRow("System Error Code", "", 0, 65535, 0, 0),
        onOffRow("SynthEdited", 0),
        onOffRow("Choke", 1),
        listRow("Sample Display", "", 0, 1, 4, 0, "Off Norm"),
        fileNameRow("Kit Name Display"),
        numberRow("Edit Page", "", 0, 99, 0, 0),
        numberRow("Program", "", 0, 127, 0, 0),
        numberRow("Bank", "", 0, 127, 0, 0),
        decibelRow("Master Vol", -24, 6, 0, true),
        textRow("Multi Save", false),
        textRow("Multi Load", false),
        numberRow("Pitch Bend Up Amount", "semitones", 0, 24, 0, 2),
        listRow("Pitch Bend Down Amount", "semitones", -1, 24, 4, -1, kPitchBendDownItems),
        listRow("MIDI CC Mode", "", 0, 1, 12, 1, "receive onlyreceive+send"),
    };
    // The item texts here are string literals with static storage, so unlike the built output
    // items of the per-part set, nothing has to be kept alive after this call.
    defineParameterSet(set, rows, kParameterCount);
}
