// VintrelInst_c: composition, binding, insert-effect selection and the insert
// chain's block.
#include "instrument/sounds/vintrel_inst.h"

#include <type_traits>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/in_buffer2.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"

namespace {
using P = VintrelGloIns_c;
}  // namespace

static_assert(VintrelInst_c::kFirstLevelChild + VintrelInst_c::kLevelStages <=
                  PartGroup_c::kMaxChildren,
              "a sound's effects, equaliser and level stages are children of its part group");

VintrelInst_c::VintrelInst_c() : Instrument_c(kOutputChannels) {
    slots_.enterInto(*this, this);
    setChild(kEqualiserChild, &equaliser_);
    for (int i = 0; i < kLevelStages; ++i) setChild(kFirstLevelChild + i, &levels_[i]);
}

void VintrelInst_c::bind(Vintrel_c* instance, int sound, VintrelGloIns_c* settings) {
    if (instance == nullptr || settings == nullptr) return;
    attach(instance, sound, kMaxVoices, true);
    // A sound just bound has no voice and no effect tail: it waits off the
    // sounding list until a note or an install joins it, instead of
    // rendering the first block only to find itself silent.
    setSounding(false);
    instance_ = instance;
    sound_ = sound;
    soundRow_ = settings->getProgramParameters(sound);
    if (soundRow_ == nullptr) return;
    const Note_c note(kSoundKey, kSoundVelocity);
    equaliser_.beginNote(sound, note, false);
    const int kinds[] = {kEffectDelay,  kEffectFlanger,    kEffectFilter,
                         kEffectReverb, kEffectPingPong,   kEffectGator,
                         kEffectWahWah, kEffectCompressor, kEffectCrusher};
    static_assert(std::extent_v<decltype(kinds)> == kEffectKinds,
                  "every effect kind starts on the sound's row");
    for (int k = 0; k < kEffectSlots; ++k) {
        for (int kind : kinds) slots_.effect(k, kind)->beginNote(sound, note, false);
    }
    equaliser_.beginNote(sound, note, false);
    for (GloVolPan_c& level : levels_) level.beginNote(sound, note, false);
}

bool VintrelInst_c::slotOn(int slot) const {
    return soundRow_ != nullptr && soundRow_[P::kEffectOn + 2 * slot].isOn();
}

void VintrelInst_c::selectInsertEffect(int kind, int slot) {
    if (slot < 0 || slot >= kEffectSlots) return;
    if (isAudioThread()) {
        slots_.deferSelection(slot);
        if (instance_ != nullptr) instance_->requestSlotSelections();
        return;
    }
    slots_.select(*this, slot, kind, slotOn(slot));
}

void VintrelInst_c::runPendingSelections() {
    if (soundRow_ == nullptr) return;
    slots_.runDeferredSelections(*this, [this](int slot) {
        return SlotChoice{soundRow_[P::kEffectType + 2 * slot].getValue(), slotOn(slot)};
    });
}

// The equaliser runs before the slots; each module takes the engine's tempo
// as it comes to run. The instrument stays sounding while a
// voice sounds or the insert bus still carries sound (an effect's tail), so
// a voice that waits out a zone delay in silence keeps it rendering.
void VintrelInst_c::processInserts(int frames) {
    if (soundRow_ != nullptr) {
        if (soundRow_[P::kEqOn].isOn()) {
            takeTempo(equaliser_);
            equaliser_.processAudio(frames);
        }
        for (int k = 0; k < kEffectSlots; ++k) {
            if (slotOn(k)) slots_.process(k, frames, *this);
        }
    }
    for (GloVolPan_c& level : levels_) {
        takeTempo(level);
        level.processAudio(frames);
    }
    const InBuffer2_c* insBuf = equaliser_.getInputBus();
    setSounding(getVoiceCount() > 0 || (insBuf != nullptr && !insBuf->isSilent()));
}

InBuffer2_c* VintrelInst_c::outputBusAt(int index) {
    return index >= 0 && index < kLevelStages ? levels_[index].selectOutputBus(true) : nullptr;
}
