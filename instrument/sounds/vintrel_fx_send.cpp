// VintrelFxSend_c: composition, parameter set, binding, selection and the
// unit's block.
#include "instrument/sounds/vintrel_fx_send.h"

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"

namespace {

// A fixed note that bind passes, with the unit's number, to every module's beginNote.
constexpr int kUnitKey = 60;
constexpr int kUnitVelocity = 100;

}  // namespace

// The build fails if the effect children plus the equaliser and the level stage (kEffectChildren +
// 1) no longer fit under the part group's child limit.
static_assert(VintrelFxSend_c::kLevelChild < PartGroup_c::kMaxChildren,
              "a unit's effects, equaliser and level stage are children of its part group");

VintrelFxSend_c::VintrelFxSend_c() {
    // One stereo output and no mono by default, so outputItems_ exists before defineParameters
    // lists it; a later setOutputCounts replaces both.
    setOutputCounts(1, 0);
    slots_.enterInto(*this, this);
    setChild(kEqualiserChild, &equaliser_);
    setChild(kLevelChild, &level_);
}

void VintrelFxSend_c::setOutputCounts(int stereo, int mono) {
    stereo_ = stereo;
    mono_ = mono;
    outputItems_ = SynGloIns_c::outputSelectionItems(stereo, mono);
}

void VintrelFxSend_c::defineParameters(ParaSet_c** shared, int programs) {
    ParaSet_c* set = obtainParaSet(shared, programs, kParameterCount);
    if (set != nullptr) {
        // With 2 stereo and 1 mono outputs, "Output Selection Ins" ranges over items 0..2.
        const int lastOutput = stereo_ + mono_ - 1;
        // The rows must stay in Param order: slot n's type sits at 1 + 2n and its switch at 2 +
        // 2n, so slot 2 uses rows 5 and 6.
        const ParameterRow rows[kParameterCount] = {
            numberRow("Version", "", 200, 9900, 2, 200),
            listRow("Eff 0 Type", "", 0, kEffectKinds - 1, 10, kEffectDelay,
                    kEffectKindItems.c_str()),
            onOffRow("Eff 0 On", 0),
            listRow("Eff 1 Type", "", 0, kEffectKinds - 1, 10, kEffectPingPong,
                    kEffectKindItems.c_str()),
            onOffRow("Eff 1 On", 0),
            listRow("Eff 2 Type", "", 0, kEffectKinds - 1, 10, kEffectDelay,
                    kEffectKindItems.c_str()),
            onOffRow("Eff 2 On", 0),
            listRow("Output Selection Ins", "", 0, lastOutput, 3, 0, outputItems_.c_str()),
            onOffRow("EQ On", 0),
        };
        defineParameterSet(set, rows, kParameterCount);
    }
    // Before bind, unit_ is -1 and row_ stays null; a later bind picks the row.
    if (unit_ >= 0) row_ = getProgramParameters(unit_);
}

void VintrelFxSend_c::bind(Vintrel_c* instance, int unit) {
    if (instance == nullptr) return;
    attach(instance, unit, 1, true);
    instance_ = instance;
    unit_ = unit;
    const Note_c note(kUnitKey, kUnitVelocity);
    // Every kind in every slot is put on the unit's row, not only the kind currently selected.
    for (int k = 0; k < kEffectSlots; ++k) {
        for (int j = 0; j < kEffectKinds; ++j) slots_.effect(k, j)->beginNote(unit, note, false);
    }
    equaliser_.beginNote(unit, note, false);
    level_.beginNote(unit, note, false);
    if (getParaSet() != nullptr) row_ = getProgramParameters(unit);
}

bool VintrelFxSend_c::slotOn(int slot) const {
    // A missing row counts as off; slot 1's switch is row kEffectOn + 2 = 4.
    return row_ != nullptr && row_[kEffectOn + 2 * slot].isOn();
}

void VintrelFxSend_c::selectInsertEffect(int slot) {
    if (slot < 0 || slot >= kEffectSlots || row_ == nullptr) return;
    // On the audio thread the slot is only marked, and the instance is asked to run the selections
    // from its idle path.
    if (isAudioThread()) {
        slots_.deferSelection(slot);
        if (instance_ != nullptr) instance_->requestSlotSelections();
        return;
    }
    slots_.select(*this, slot, row_[kEffectType + 2 * slot].getValue(), slotOn(slot));
}

void VintrelFxSend_c::runPendingSelections() {
    if (row_ == nullptr) return;
    // The type and switch are read when the deferred selection runs, not when it was deferred.
    slots_.runDeferredSelections(*this, [this](int slot) {
        return SlotChoice{row_[kEffectType + 2 * slot].getValue(), slotOn(slot)};
    });
}

// Unlike a sound's insert chain, the equaliser runs after the slots. A slot
// that holds no effect yet is skipped. Each module takes the engine's tempo
// as it comes to run.
void VintrelFxSend_c::processInserts(int frames) {
    // Without a row nothing runs, not even the level stage.
    if (row_ == nullptr) return;
    for (int k = 0; k < kEffectSlots; ++k) {
        if (slotOn(k)) slots_.process(k, frames, *this);
    }
    if (row_[kEqOn].isOn()) {
        takeTempo(equaliser_);
        equaliser_.processAudio(frames);
    }
    // The level stage always runs, adding the bus into the selected output.
    takeTempo(level_);
    level_.processAudio(frames);
}

bool VintrelFxSend_c::stillSounding() const {
    for (int k = 0; k < kEffectSlots; ++k) {
        if (slots_.ringing(k)) return true;
    }
    return phasesRunning();
}

InBuffer2_c* VintrelFxSend_c::inputBusAt(int index) {
    // Only index 0 has an input: the input bus of slot 0's delay effect.
    return index == 0 ? slots_.effect(0, kEffectDelay)->getInputBus() : nullptr;
}

InBuffer2_c* VintrelFxSend_c::outputBusAt(int index) {
    // Only index 0 has an output: the bus the level stage selects.
    return index == 0 ? level_.selectOutputBus(true) : nullptr;
}
