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

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/part_id.h"

class WahWah_c : public VariatorInst_c {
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
    static constexpr float kMinSampleRate = 1000.0f;

    struct Shape {
        double base = 0.0;       // f0
        double resonance = 0.0;  // A
        float wet = 0.0f;
        float dry = 0.0f;
        float sensitivity = 0.0f;
        float attack = 0.0f;
        float release = 0.0f;
    };
    struct Channel {
        float peak = 0.0f;
        float envelope = 0.0f;
        double low = 0.0;
        double band = 0.0;
        double high = 0.0;
    };

    WahWah_c() = default;
    ~WahWah_c() override = default;

    // States, frequency and resonance to 0: no resonance until the next recalculation.
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // Nothing while not ready.
    void recalculate(int reason, int slot, int param) override;
    // Ready with a row and a rate above 1000 Hz.
    void validate() override;
    void processAudio(int frames) override;
    // 3600 s above "Resonance" 0.995, (R - 0.94)² × 10000 + 0.1 s above 0.955,
    // else 0.1 s; 0 without a row.
    float getTailSeconds() const override;

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    const Shape& getShape() const { return shape; }
    double getFrequency() const { return frequency; }
    const Channel& getChannel(int c) const { return channels[c & 1]; }

private:
    Shape shape;
    double frequency = 0.0;  // f, refreshed every 8 samples
    Channel channels[2];
};

// The insert form: the wah's output replaces the bus content.
class WahWahR_c : public InsertForm_c<WahWah_c> {};
