// VintrelInst_c: the engine instrument of one sound (435 of them, instrument n
// for sound n). The engine renders the sound's voices into the insert bus
// "InsBuf"; this adds the sound's insert chain on that bus: an equaliser and
// three insert slots in place, then three level stages that add the result
// into the sound's output bus and into two send buses of its group.
//
// Threads: processInserts runs on the audio thread; selectInsertEffect on the
// thread that changes parameters. A selection that arrives on the audio
// thread (a MIDI controller assignment) is left to the idle path, because
// activating an effect allocates and deactivating one waits.
#pragma once

#include <atomic>

#include "framework/engine/instruments/instrument.h"
#include "instrument/sounds/effect_slots.h"
#include "sound/processors/effects/dynamics/bar_position_source.h"
#include "sound/processors/effects/eq3.h"
#include "sound/processors/effects/glo_vol_pan.h"

class Parameter_c;
class Vintrel_c;
class VintrelGloIns_c;

class VintrelInst_c : public Instrument_c, public BarPositionSource_i {
public:
    static constexpr int kOutputChannels = 2;
    // The children after the effects': the equaliser, then the level stages.
    static constexpr int kEqualiserChild = kEffectChildren;
    static constexpr int kFirstLevelChild = kEqualiserChild + 1;
    static constexpr int kLevelStages = 3;
    static constexpr int kMaxVoices = 64;
    static constexpr int kSoundKey = 60;
    static constexpr int kSoundVelocity = 100;

    VintrelInst_c();
    ~VintrelInst_c() override = default;

    // Once per sound, by the audio graph: attaches to the engine and puts
    // every module on the sound's program row.
    void bind(Vintrel_c* instance, int sound, VintrelGloIns_c* settings);
    // The slot's current effect becomes the given kind; active only while
    // the slot's on switch is on.
    void selectInsertEffect(int kind, int slot);
    // The selections the audio thread left for the idle path, each with the
    // slot's kind as it stands now.
    void runPendingSelections();
    bool hasPendingSelections() const { return slots_.hasDeferredSelections(); }

    void processInserts(int frames) override;
    InBuffer2_c* outputBusAt(int index) override;
    bool getBarPosition(int* barSamples, int* position) override {
        return Instrument_c::getBarPosition(barSamples, position);
    }

    // The pitch offset of the sound's kit or loop tuning, in units of 48
    // semitones, which its voices add to their pitch.
    void setTuningOffset(float offset) { tuningOffset_.store(offset); }
    float getTuningOffset() const { return tuningOffset_.load(); }
    // Whether voice LFO i (0..2) of the sound runs at a note value of the
    // host's tempo rather than in Hz.
    void setLfoSynced(int i, bool on) { lfoSynced_[i & 3].store(on); }
    bool isLfoSynced(int i) const { return lfoSynced_[i & 3].load(); }

    // ---- members, for the audio graph and tests ----
    EffectSlots<InsertForms>& slots() { return slots_; }
    EQ3R_c& equaliser() { return equaliser_; }
    GloVolPan_c& levelStage(int i) { return levels_[i]; }
    const Parameter_c* soundRow() const { return soundRow_; }
    int sound() const { return sound_; }

private:
    bool slotOn(int slot) const;

    EffectSlots<InsertForms> slots_;
    EQ3R_c equaliser_;
    GloVolPan_c levels_[kLevelStages];
    Vintrel_c* instance_ = nullptr;
    const Parameter_c* soundRow_ = nullptr;
    int sound_ = -1;
    std::atomic<float> tuningOffset_{0.0f};
    std::atomic<bool> lfoSynced_[4] = {};
};
