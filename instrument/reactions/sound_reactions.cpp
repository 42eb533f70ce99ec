// Vintrel_c: the reactions that carry a setting to the sounds it governs:
// the slices of a loop, the kit's and loops' tunings, the pads' trigger keys
// on their zones, the MIDI channels, the voices, the voice filter's type and
// the free-running LFOs.
#include <algorithm>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// The voices add a tuning in units of 48 semitones.
constexpr float kSemitoneToPitch = 0.020833334f;
constexpr int kAllVoices = 64;
constexpr int kLfos = 3;
constexpr int kLfoPermanent = 73;  // "LFO0 Perm" .. "LFO2 Perm"
// Cycles per control step of 8 frames, as cycles per frame.
constexpr double kStepToFrame = 0.125;

}  // namespace

void Vintrel_c::reactToSlice(const ParameterChange& c) {
    if (c.n < kFirstSliceSound || c.n >= kSoundCount) return;
    const int k = loopSlotOf(c.n);
    if (c.is(WaveSlicer_c::kSliceThreshold, &slicers_[k])) return;
    slicers_[k].setModified(true);
    if (c.matches(VintrelGloIns_c::kSampleDisplayZoom, &soundSettings_)) {
        const int zoom = soundSettings_.getValue(c.n, VintrelGloIns_c::kSampleDisplayZoom);
        const int first = firstSoundOfLoop(k);
        for (int s = first; s < first + kSlicesPerLoop; ++s) {
            soundSettings_.setValue(s, VintrelGloIns_c::kSampleDisplayZoom, zoom);
        }
        keepMarkersInView(c.n);
    }
    if (c.is(VintrelGloIns_c::kGroupId, &soundSettings_)) showSliceGroups(k);
}

void Vintrel_c::applyTuning(int k) {
    const int index = k < 0 ? VintrelGlo_c::kKitTuning : VintrelGlo_c::kLoopTuning + k;
    const float offset = instrumentSettings_.getScaledValue(0, index) * kSemitoneToPitch;
    const int first = k < 0 ? 0 : firstSoundOfLoop(k);
    const int last = k < 0 ? kLastPadLikeSound : first + kSlicesPerLoop - 1;
    for (int n = first; n <= last; ++n) {
        if (VintrelInst_c* sound = soundInstrument(n)) sound->setTuningOffset(offset);
    }
}

void Vintrel_c::reactToTunings(const ParameterChange& c) {
    if (c.is(SynGlo_c::kEditPage, &synthSettings())) {
        editPageChanged();
    } else if (c.matches(VintrelGlo_c::kKitTuning, &instrumentSettings_)) {
        applyTuning(-1);
    }
    for (int k = 0; k < kLoopSlots; ++k) {
        if (c.matches(VintrelGlo_c::kLoopTuning + k, &instrumentSettings_)) applyTuning(k);
    }
}

// A pad's zones answer to its trigger key; a DS4 kit being loaded brings its
// own zone ranges.
void Vintrel_c::reactToSoundKeys(const ParameterChange& c) {
    if (c.n < 0 || c.n >= kSoundCount) return;
    if (c.is(SynGloIns_c::kEdited, &partSettings())) {
        if (partSetting(c.n, SynGloIns_c::kEdited) == 0) {
            partSettings().setValue(c.n, SynGloIns_c::kEdited, 1);
        }
        return;
    }
    if (!c.matches(SynGloIns_c::kTrigger, &partSettings()) || !isPadLike(c.n) || plain_.ds4Kit) {
        return;
    }
    keyAllZones(c.n, partSetting(c.n, SynGloIns_c::kTrigger));
}

void Vintrel_c::reactToMidiChannels(const ParameterChange& c) {
    if (c.is(VintrelGlo_c::kMidiChannelKit, &instrumentSettings_) || (c.p == -1 && c.n == 0)) {
        applyMidiChannel(-1);
    }
    for (int k = 0; k < kLoopSlots; ++k) {
        if (c.is(VintrelGlo_c::kMidiChannelLoop + k, &instrumentSettings_) ||
            (c.p == -1 && c.n == firstSoundOfLoop(k))) {
            applyMidiChannel(k);
        }
    }
}

bool Vintrel_c::applyVoices(const ParameterChange& c) {
    if (!c.matches(VintrelGloIns_c::kVoices, &soundSettings_)) return true;
    if (c.n < 0 || c.n >= kSoundCount) return false;
    const Parameter_c* voices = soundSettings_.getParameter(c.n, VintrelGloIns_c::kVoices);
    if (voices == nullptr) return false;
    // Setting the polyphony forgets the held keys, which the audio thread
    // keeps: only a new count does, and off the audio thread while no block
    // renders.
    VintrelInst_c* sound = soundInstrument(c.n);
    const int polyphony = voices->isInfinite() ? kAllVoices : voices->getValue();
    if (sound == nullptr || sound->getPolyphony() == polyphony) return true;
    if (isAudioThread()) {
        sound->setPolyphony(polyphony);
    } else {
        HandOverScope handOver(*this);
        if (handOver.held()) sound->setPolyphony(polyphony);
    }
    return true;
}

void Vintrel_c::reactToFreeRunningLfos(const ParameterChange& c) {
    VintrelInst_c* sound = c.n >= 0 && c.n < kSoundCount ? soundInstrument(c.n) : nullptr;
    VintrelTone_c* voice = soundVoice(0);
    if (sound == nullptr || voice == nullptr) return;
    for (int i = 0; i < kLfos; ++i) {
        LFOSimp_c& lfo = voice->lfo(i);
        const bool permanent = c.matches(kLfoPermanent + i, &soundSettings_);
        const bool rate =
            c.p == -1 ||
            (c.owner == &lfo && (c.p == LFOSimp_c::kFrequency || c.p == LFOSimp_c::kNoteValue));
        if (!permanent && !rate) continue;
        // The engine's tempo is the one its last block read from the host.
        const bool on = soundSettings_.isOn(c.n, kLfoPermanent + i);
        sound->setPhaseRate(i, on ? lfo.getCycleRate(c.n) * kStepToFrame : 0.0);
        if (permanent) sound->restartPhase(i);
        if (rate)
            sound->setLfoSynced(
                i, lfo.getValue(c.n, LFOSimp_c::kNoteValue) > LFOSimp_c::kNoteValueOff);
    }
}
