// GloFil_c: the filter effect of the insert slots and send units. A resonant
// 12 dB state-variable filter with low-pass, high-pass, band-pass and
// band-reject outputs, an input saturator and a soft-limited band memory; its
// cutoff is swept ±3 octaves by an embedded triangle LFO (free-running in Hz
// or locked to the host tempo), and a dry/wet mix with an overall level
// follows. Instruments and send units own it as GloFilR_c.
//
// Threads: processAudio on the audio thread under the busy flag, which also
// steps the embedded LFO; recalculation and the LFO's rate parameters change
// without a lock, as every effect's do.
#pragma once

#include <cstdint>

#include "framework/engine/modulation/lfo_simp.h"
#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/filter/resonant_filter.h"
#include "sound/processors/part_id.h"

// The filter's derived values and one channel's memories.
struct GloFilShape {
    float saturation = 0.0f;  // S
    float cutoff = 0.0f;      // Hz
    float depth = 0.0f;
    double resonance = 0.0;  // Q
    float wet = 0.0f;
    float dry = 0.0f;
    int type = 0;  // GloFil_c::Type
};
struct GloFilChannel {
    double low = 0.0;
    double high = 0.0;
    double band = 0.0;

    double sum() const { return low + high + band; }
};

// The position of "Resonance" in the filter's row.
inline constexpr int kGloFilResonance = 6;

class GloFil_c : public ResonantFilterEffect_c<GloFilShape, GloFilChannel, kGloFilResonance> {
public:
    static constexpr int32_t kPartId = partIdOf("VGF1");
    enum Param : int {
        kVersion,
        kOnOff,
        kWet,
        kType,
        kSaturation,
        kCutoff,
        kResonance,
        kModSpeed,
        kModDepth,
        kLevel,
        kRateNote,  // -13 = off
        kParameterCount,
    };
    static_assert(kResonance == kGloFilResonance);
    enum Type : int { kLowPass, kHighPass, kBandPass, kBandReject };

    using Shape = GloFilShape;
    using Channel = GloFilChannel;

    GloFil_c();
    ~GloFil_c() override = default;

    // The LFO follows the part's rate and tempo.
    void setSampleRate(float rate) override;
    void setTempo(float bpm) override;
    // Restarts the triangle from 0 (the base's resume is not called).
    void resume() override;
    // The part's set and the LFO's own, unless the LFO's owner registers it
    // as a part of its own (then its set is shared by every filter's LFO).
    void defineParameters(ParaSet_c** shared, int programs) override;
    // The instrument registers the LFO of each filter effect in a block of
    // its own: the filter then leaves the LFO's set to that block.
    void registerLfoElsewhere() { lfoRegisteredElsewhere = true; }
    LFOSimp_c& lfoPart() { return lfo; }
    // F, Q and the filter memories to 0.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // Hands "Filter Mod Speed" and "Frequency" on to the LFO.
    void parameterChanged(int slot, int param) override;
    // Nothing while not ready.
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    double getFrequencyCoefficient() const { return frequency; }
    const ModulatorCells& getLfoCells() const { return lfoCells; }
    const LFOSimp_c& getLfo() const { return lfo; }

private:
    // One control step of the LFO and the cutoff; remaining counts the
    // samples left in the block, the current one included.
    void controlStep(int remaining);

    LFOSimp_c lfo;
    ParaSet_c* lfoSet = nullptr;  // owned by the LFO
    bool lfoRegisteredElsewhere = false;
    ModulatorCells lfoCells;
    int correction = 0;  // keeps the LFO at one step per 8 samples
};

// The insert form: the filtered mix replaces the bus content.
class GloFilR_c : public InsertForm_c<GloFil_c> {};
