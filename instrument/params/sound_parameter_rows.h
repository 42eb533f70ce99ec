// The parameter ids of the sounds: the two sound edit blocks, the pad strips,
// the current sound's information fields and drum voices, the volumes and
// tunings, and the current slice strip. Each function appends one family of
// rows to the table at the id it starts with.
#pragma once

#include "instrument/params/parameter_table_builder.h"

void addSoundEditBlocks(ParameterTableBuilder& table);    // 0..159
void addSliceGroup(ParameterTableBuilder& table);         // 160
void addPadStrips(ParameterTableBuilder& table);          // 161..736
void addInformationFields(ParameterTableBuilder& table);  // 737..773
void addDrumVoices(ParameterTableBuilder& table);         // 774..877
void addVolumesAndTunings(ParameterTableBuilder& table);  // 4400..4414
void addCurrentSliceStrip(ParameterTableBuilder& table);  // 4478..4489
