// EffectSlots: the three effect slots of a sound instrument or a send unit.
// Every slot owns one effect of each of the nine kinds from construction on,
// so switching a kind never creates or deletes a module: it deactivates the
// old effect (waiting until the audio thread has left it), exchanges the
// slot's reference and activates the new one. Forms names the classes of the
// kinds whose insert and send forms differ.
//
// Threads: select runs on the thread that changes parameters, never on the
// audio thread (activating a delay or reverb allocates its ring, deactivating
// frees it and waits): a selection asked for there is deferred to the idle
// path, which runs it with the slot's settings as they stand then, holding
// the owner's program lock. The audio thread reads a slot's reference once
// per block.
#pragma once

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "framework/base/parts/part_group.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/part_lock_hold.h"
#include "instrument/sounds/effect_kinds.h"
#include "sound/processors/effects/crusher/crush_x.h"
#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/dynamics/compressor.h"
#include "sound/processors/effects/dynamics/gator.h"
#include "sound/processors/effects/filter/glo_fil.h"
#include "sound/processors/effects/filter/wah_wah.h"
#include "sound/processors/effects/reverb/reverb2.h"

// The classes of a sound's insert slots: every effect replaces the bus.
struct InsertForms {
    using Delay = Delay2R_c;
    using PingPong = DelayPingPongR_c;
    using Flanger = Flanger2R_c;
    using Reverb = Reverb2R_c;
    using Crusher = CrushX_c;
};

// The classes of a send unit's slots: the delays, flanger and reverb keep the
// dry signal scaled by 1 - "Wet".
struct SendForms {
    using Delay = Delay2S_c;
    using PingPong = DelayPingPongS_c;
    using Flanger = Flanger2S_c;
    using Reverb = Reverb2S_c;
    using Crusher = CrushXR_c;
};

// What a deferred selection of a slot needs of its owner's settings.
struct SlotChoice {
    int kind = 0;
    bool on = false;
};

template <class Forms>
class EffectSlots {
public:
    // Built in the order delays, flangers, filters, reverbs, ping-pong delays,
    // gates, wahs, compressors, crushers; every effect starts inactive.
    EffectSlots() {
        for (int k = 0; k < kEffectSlots; ++k) {
            VariatorInst_c* const kinds[] = {&delays_[k],  &pingPongs_[k],   &flangers_[k],
                                             &filters_[k], &reverbs_[k],     &gates_[k],
                                             &wahs_[k],    &compressors_[k], &crushers_[k]};
            static_assert(std::extent_v<decltype(kinds)> == kEffectKinds,
                          "every effect kind has its member array");
            for (int j = 0; j < kEffectKinds; ++j) {
                effects_[k][j] = kinds[j];
                kinds[j]->deactivate();
            }
            pingPongs_[k].setLinkedPanning(true);
            // The owner registers the filters' LFOs as blocks of their own.
            filters_[k].registerLfoElsewhere();
        }
    }
    EffectSlots(const EffectSlots&) = delete;
    EffectSlots& operator=(const EffectSlots&) = delete;

    // Enters effect kind j of slot k as child 9k + j and gives every gate
    // its owner as the source of the song position.
    void enterInto(PartGroup_c& group, BarPositionSource_i* timeSource) {
        for (int k = 0; k < kEffectSlots; ++k) {
            for (int j = 0; j < kEffectKinds; ++j)
                group.setChild(kEffectKinds * k + j, effects_[k][j]);
            gates_[k].setTimeSource(timeSource, 0);
        }
    }

    // Kind j of slot k (kinds outside 0..8 are limited to it).
    VariatorInst_c* effect(int slot, int kind) const {
        return effects_[std::clamp(slot, 0, kEffectSlots - 1)]
                       [std::clamp(kind, 0, kEffectKinds - 1)];
    }
    VariatorInst_c* current(int slot) const { return current_[slot].load(); }
    GloFil_c& filter(int slot) { return filters_[slot]; }

    // The old effect leaves the slot before the new one is entered, and the
    // new one is activated only while the slot is on. The owner's program
    // lock is held across the exchange (a parameter write that asks for it
    // holds that lock already, taken before the parameter lock): the audio
    // thread only tries it, so the block in flight has left the owner's
    // effects before a ring is freed or rebuilt, and none renders them until
    // the exchange is done. An exchange the lock was not had for stays
    // marked, for the next pass over the marked slots.
    void select(Instrument_c& owner, int slot, int kind, bool on) {
        if (slot < 0 || slot >= kEffectSlots) return;
        const PartLockHold program(owner);
        if (!program.held()) {
            deferSelection(slot);
            return;
        }
        VariatorInst_c* old = current_[slot].load();
        if (old != nullptr) old->deactivate();
        VariatorInst_c* next = effect(slot, kind);
        current_[slot].store(next);
        if (on) next->activate();
    }

    // Marks the slot for selection on the idle path (any thread, never waits).
    void deferSelection(int slot) {
        if (slot >= 0 && slot < kEffectSlots) deferred_.fetch_or(1u << slot);
    }
    bool hasDeferredSelections() const { return deferred_.load() != 0; }
    // Selects every marked slot with choiceOf(slot) -> SlotChoice; the marks
    // are cleared first, so a selection asked for meanwhile runs next time.
    template <class ChoiceOf>
    void runDeferredSelections(Instrument_c& owner, ChoiceOf choiceOf) {
        const unsigned deferred = deferred_.exchange(0);
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            if ((deferred & (1u << slot)) == 0) continue;
            const SlotChoice choice = choiceOf(slot);
            select(owner, slot, choice.kind, choice.on);
        }
    }

    // The slot's effect still has a tail to play: its input sounded in its
    // last block or tail frames remain. An effect switched off while it rang
    // keeps counting as ringing, so that it resumes where it stopped.
    bool ringing(int slot) const {
        const VariatorInst_c* e = current_[slot].load();
        return e != nullptr && (e->wasInputActive() || e->getTailFrames() > 0);
    }

    // The slot's effect processes its bus with its tail, when the slot has
    // one that is active and ready; it takes the owner's tempo first.
    void process(int slot, int frames, Instrument_c& owner) const {
        VariatorInst_c* e = current_[slot].load();
        if (e == nullptr || !e->isActive() || !e->isReady()) return;
        owner.takeTempo(*e);
        e->processInput(frames);
    }

private:
    typename Forms::Delay delays_[kEffectSlots];
    typename Forms::Flanger flangers_[kEffectSlots];
    GloFilR_c filters_[kEffectSlots];
    typename Forms::Reverb reverbs_[kEffectSlots];
    typename Forms::PingPong pingPongs_[kEffectSlots];
    GatorR_c gates_[kEffectSlots];
    WahWahR_c wahs_[kEffectSlots];
    Compressor_c compressors_[kEffectSlots];
    typename Forms::Crusher crushers_[kEffectSlots];
    VariatorInst_c* effects_[kEffectSlots][kEffectKinds] = {};
    std::atomic<VariatorInst_c*> current_[kEffectSlots] = {};
    std::atomic<unsigned> deferred_{0};
};
