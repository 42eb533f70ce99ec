// WahWah_c: the envelope-controlled wah of the insert slots and send units. A
// resonant state-variable filter per channel, whose band-pass output is
// heard, sweeps with the loudness of the input: a peak follower per channel
// with attack and release feeds one control value for both channels.
// "Cutoff" sets the frequency at silence, "Sesivety" how far the envelope
// moves it, "Resonance" the sharpness; "Filter Wet" mixes band-pass and dry,
// "Level (D+W)" scales both. Instruments and send units own it as WahWahR_c.
//
// Threads: processAudio on the audio thread under the busy flag;
// recalculation rewrites the derived values without a lock.
#pragma once

#include <cstdint>

#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/filter/resonant_filter.h"
#include "sound/processors/part_id.h"

// The wah's derived values and one channel's follower and filter memories.
struct WahWahShape {
    double base = 0.0;       // f0
    double resonance = 0.0;  // A
    float wet = 0.0f;
    float dry = 0.0f;
    float sensitivity = 0.0f;
    float attack = 0.0f;
    float release = 0.0f;
};
struct WahWahChannel {
    float peak = 0.0f;
    float envelope = 0.0f;
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;

    double sum() const { return peak + envelope + low + band + high; }
};

// The position of "Resonance" in the wah's row.
inline constexpr int kWahWahResonance = 4;

class WahWah_c : public ResonantFilterEffect_c<WahWahShape, WahWahChannel, kWahWahResonance> {
public:
    static constexpr int32_t kPartId = partIdOf("VWW1");
    enum Param : int {
        kVersion,
        kOnOff,
        kWet,
        kCutoff,
        kResonance,
        kLevel,
        kSensitivity,  // stored as "Sesivety"
        kAttack,
        kRelease,
        kParameterCount,
    };
    static_assert(kResonance == kWahWahResonance);
    using Shape = WahWahShape;
    using Channel = WahWahChannel;

    WahWah_c() = default;
    ~WahWah_c() override = default;

    // States, frequency and resonance to 0: no resonance until the next recalculation.
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // Nothing while not ready.
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    // f, refreshed every 8 samples.
    double getFrequency() const { return frequency; }
};

// The insert form: the wah's output replaces the bus content.
class WahWahR_c : public InsertForm_c<WahWah_c> {};
