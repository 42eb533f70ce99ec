// VintrelFxSend_c: one of the 21 send units, an fx part of the engine that
// works in place on its own send bus "Fx Send Buf" n: three effect slots,
// then an equaliser, then a level stage that adds the bus into the output
// the user selected. Units 0..2 serve the kit, 3 + 3k .. 5 + 3k loop slot k.
// Its parameter set "iPX0" has one row per unit.
//
// Threads: processInserts runs on the audio thread; selection and routing on
// the thread that changes parameters. A selection that arrives on the audio
// thread (a MIDI controller on a unit's "Eff n On" or "Eff n Type") is left
// to the idle path, because activating an effect allocates and deactivating
// one frees and waits.
#pragma once

#include <string>

#include "framework/engine/instruments/fx_send.h"
#include "instrument/sounds/effect_slots.h"
#include "sound/processors/effects/dynamics/bar_position_source.h"
#include "sound/processors/effects/eq3.h"
#include "sound/processors/effects/glo_vol_pan.h"

class Parameter_c;
class Vintrel_c;

class VintrelFxSend_c : public FxSend_c, public BarPositionSource_i {
public:
    static constexpr int32_t kPartId = 0x69505830;  // "iPX0"
    enum Param : int {
        kVersion = 0,
        kEffectType = 1,  // + 2 × slot
        kEffectOn = 2,    // + 2 × slot
        kOutputSelection = 7,
        kEqOn = 8,
        kParameterCount
    };
    // The children after the effects': the equaliser, then the level stage.
    static constexpr int kEqualiserChild = kEffectChildren;
    static constexpr int kLevelChild = kEqualiserChild + 1;

    VintrelFxSend_c();
    ~VintrelFxSend_c() override = default;

    // The build's output counts, which give "Output Selection Ins" its items.
    void setOutputCounts(int stereo, int mono);
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // Once per unit, by the audio graph.
    void bind(Vintrel_c* instance, int unit);
    // The slot's current effect becomes the kind its "Eff n Type" holds,
    // active only while its "Eff n On" is on.
    void selectInsertEffect(int slot);
    // The selections the audio thread left for the idle path, each with the
    // slot's settings as they stand now.
    void runPendingSelections();
    bool hasPendingSelections() const { return slots_.hasDeferredSelections(); }

    void processInserts(int frames) override;
    // A unit sounds while one of its effects rings or its tempo phases run;
    // what reaches its send bus makes the instrument's walk take it in.
    bool stillSounding() const override;
    InBuffer2_c* inputBusAt(int index) override;
    InBuffer2_c* outputBusAt(int index) override;
    bool getBarPosition(int* barSamples, int* position) override {
        return Instrument_c::getBarPosition(barSamples, position);
    }

    // ---- members and state, for the instrument and tests ----
    EffectSlots<SendForms>& slots() { return slots_; }
    EQ3R_c& equaliser() { return equaliser_; }
    GloVolPan_c& levelStage() { return level_; }
    const std::string& outputItems() const { return outputItems_; }
    int stereoOutputs() const { return stereo_; }
    int monoOutputs() const { return mono_; }
    const Parameter_c* unitRow() const { return row_; }
    int unit() const { return unit_; }

private:
    bool slotOn(int slot) const;

    EffectSlots<SendForms> slots_;
    EQ3R_c equaliser_;
    GloVolPan_c level_;
    int stereo_ = 1;
    int mono_ = 0;
    std::string outputItems_;
    Vintrel_c* instance_ = nullptr;
    const Parameter_c* row_ = nullptr;
    int unit_ = -1;
};
