// The four parts that hold the librarian's search fields, defined on sets of
// their own without an instrument: the per-sound part with its 51 pad sound
// slots, a loop slot's fields, the kit part and the kit groove player.
#pragma once

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "instrument/grooves/midi_player.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "sound/sources/slicing/wave_slicer.h"

namespace librarian_editor_test {

// A part with the slicer's parameter table, as a loop slot's slicer has once
// the instrument has bound it.
class SlicerFields : public Part_c {
public:
    SlicerFields() {
        if (ParaSet_c* set = obtainParaSet(&shared_, 1, WaveSlicer_c::kParameterCount)) {
            WaveSlicer_c::defineParameterTable(set);
        }
    }

private:
    ParaSet_c* shared_ = nullptr;
};

struct SearchFieldParts {
    SearchFieldParts() {
        sounds.defineParameters(&soundSet, kSounds);
        kit.defineParameters(&kitSet, 1);
        groove.defineSingleSlotParameters(&grooveSet);
    }
    static constexpr int kSounds = 51;
    static constexpr int kLoops = 6;

    ParaSet_c* soundSet = nullptr;
    ParaSet_c* kitSet = nullptr;
    ParaSet_c* grooveSet = nullptr;
    VintrelGloIns_c sounds;
    SlicerFields loops[kLoops];
    KitGlo_c kit;
    MIDIPlayer_c groove;
};

}  // namespace librarian_editor_test
