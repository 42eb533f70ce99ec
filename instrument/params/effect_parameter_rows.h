// The parameter ids of the effects: the nine effect kinds in every slot of
// the 21 send units and of the current sound's insert slots, the send units'
// equalisers and strips, and the switches that turn slots on and choose their
// kind.
#pragma once

#include "instrument/params/parameter_table_builder.h"
#include "instrument/sounds/effect_kinds.h"

constexpr int kSendUnits = 21;
constexpr int kSoundBlocks = 2;

// One effect kind as the table lays it out: a display word and the module's
// parameter index per control.
struct EffectKindControls {
    const char* kindName;
    int firstId;
    std::initializer_list<NamedParameter> controls;
};

// The ids of effect kind `kind`, the send slots' then the insert slots';
// answers the id after the last.
int addEffectParameters(ParameterTableBuilder& table, int kind, const EffectKindControls& controls);

void addAllEffectParameters(ParameterTableBuilder& table);  // 878..4189
void addSendEqualisers(ParameterTableBuilder& table);       // 4190..4399
void addSendStrips(ParameterTableBuilder& table);           // 4415..4477
void addEffectSwitches(ParameterTableBuilder& table);       // 4516..4682
