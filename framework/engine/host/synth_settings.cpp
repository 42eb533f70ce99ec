// Synth: the settings parts through the lifecycle: the synth-global and
// per-part settings registered as the first two blocks at open, the
// single-slot sets of the tuning table, the system settings and the
// transport parts, the system
// settings read from the settings store, the version line, the font colour
// handed to the editor at resume, and the per-part settings that resets and
// hand-overs store.
#include <cstdio>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/transport_part.h"

// Records 0 and 1, before anything the instrument registers. They stay until
// close, so a second open after a failed one does not register them again.
void Synth::registerSettingsBlocks() {
    if (blocks_.count() != 0) return;
    int index = -1;
    registerBlock(&index, &synthSettings_, 0, 1, kBlockPartPrograms);
    registerBlock(&index, &partSettings_, 0, 1, kBlockPartPrograms);
}

void Synth::createSingleSlotSets() {
    tuningTable_.defineSingleSlotParameters(&tuningSet_);
    if (tuningSet_ != nullptr) tuningSet_->setBlockOrder(0);
    systemSettings_.defineSingleSlotParameters(&systemSet_);
    controllerAssignments_.defineSingleSlotParameters(&controllerSet_);
    for (int j = 0; j < kTransportParts; ++j) {
        if (transportParts_[j] == nullptr) continue;
        transportParts_[j]->transportPart().defineSingleSlotParameters(&transportSets_[j]);
        if (transportSets_[j] != nullptr) transportSets_[j]->setBlockOrder(j);
    }
}

void Synth::loadSystemSettings() {
    if (!systemSettings_.isLoaded()) systemSettings_.loadFromRegistry();
}

// Stored in the set without change handling: the line is shown, and a
// settings-store write at every open would gain nothing.
void Synth::writeVersionText() {
    ParaSet_c* set = systemSettings_.getParaSet();
    if (set == nullptr) return;
    char line[Parameter_c::kTextBufferLength];
    std::snprintf(line, sizeof line, "%s - %d Stereo %d Mono", counts_.versionText, stereoCount_,
                  monoCount_);
    set->setText(0, SysGlo_c::kVersionLine, line);
}

void Synth::applySystemSettingsAtResume() {
    loadSystemSettings();
    if (editor_ != nullptr) {
        editor_->applyControlColor(systemSettings_.getValue(0, SysGlo_c::kFontColor));
    }
}

void Synth::storePartSetting(int part, int param, int value) {
    if (ParaSet_c* set = partSettings_.getParaSet()) set->setValue(part, param, value);
}

int Synth::synthSetting(int param) const {
    const ParaSet_c* set = synthSettings_.getParaSet();
    return set != nullptr ? set->getValue(0, param) : 0;
}

int Synth::partSetting(int part, int param) const {
    const ParaSet_c* set = partSettings_.getParaSet();
    return set != nullptr ? set->getValue(part, param) : 0;
}

float Synth::velocityCurveAmount() const {
    const ParaSet_c* set = synthSettings_.getParaSet();
    return set != nullptr ? set->getNormalized(0, SynGlo_c::kVelCurve) : 0.0f;
}

// No part holds notes across a hand-over.
void Synth::clearPartNotesOn() {
    for (int i = 0; i < counts_.partCount; ++i) storePartSetting(i, SynGloIns_c::kNotesOn, 0);
}

// With fixed program slots each part plays the program of its own index.
void Synth::setFixedPartPrograms() {
    if (!fixedProgramSlots_) return;
    for (int i = 0; i < counts_.partCount; ++i) storePartSetting(i, SynGloIns_c::kProgram, i);
}
