// Delay2_c: the delay of the insert slots and send units. One ring receives a
// mono mix of the input plus feedback; a left and a right read tap sit at the
// delay time and are pushed apart in opposite directions by a sine LFO. The
// taps never jump: every 8 samples each gets a speed that steers it towards
// its target, which bends the pitch like a tape delay when the time or the
// modulation changes. A one-pole filter in the feedback path is a high-pass
// or a low-pass by the sign of "Fil ". Time and LFO rate can follow the host
// tempo as note values. Instruments own it as Delay2R_c, send units as
// Delay2S_c.
//
// Threads: processAudio on the audio thread under the busy flag. Ring changes
// (activation, sample-rate change) hold the audio thread off first (see
// audio_hand_off.h); parameter changes recompute the derived values without a
// lock, as every effect does.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/ring_effect.h"
#include "sound/processors/part_id.h"

class Parameter_c;

class Delay2_c : public RingEffect_c {
public:
    static constexpr int32_t kPartId = partIdOf("VD02");
    enum Param : int {
        kVersion,
        kOffOn,
        kTime,
        kFeed,
        kOldFilter,  // an earlier program's filter value, moved to kFilter
        kWet,
        kModRate,
        kModDepth,
        kSync,      // an earlier program's sync switch; see parameterChanged
        kTimeNote,  // 3 = off
        kFilter,
        kRateNote,  // -13 = off
        kParameterCount,
    };
    static constexpr float kMinSampleRate = 11000.0f;
    // The ring holds at least this many seconds.
    static constexpr double kRingSeconds = 0.68;
    static constexpr int kSineSize = 512;

    Delay2_c();
    ~Delay2_c() override;

    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    // With a ring: taps and speeds 0, the write index at 1.5 rings, the ring
    // filled with alternating +-1e-7.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // Converts earlier programs: "Sync" off clears the synced time; an old
    // filter value moves to the new "Fil " with its sign turned.
    void parameterChanged(int slot, int param) override;
    // Every derived value from the current row; nothing without a row or ring.
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;
    // Delay time × the repeats that bring "Feed" down by 80 dB, + 0.1 s; 0
    // without a row, a ring or a rate.
    float getTailSeconds() const override;

    virtual OutputForm outputForm() const { return {}; }
    float getWetLevel() const { return wetGain; }

    // ---- state for owners and tests ----
    int getRingLength() const { return ringLength; }
    double getDelaySamples() const { return delaySamples; }
    float getFilterCoefficient() const { return filterCoefficient; }
    bool isFilterOff() const { return filterOff; }
    bool isLowPass() const { return lowPass; }
    float getLfoPhase() const { return taps.phase; }
    float getLfoIncrement() const { return lfoIncrement; }
    // The delay time in seconds that a row asks for, halved until it fits the ring.
    double delaySecondsOf(const Parameter_c* row) const;

    // Tap positions, speeds, write index and LFO: audio thread only.
    struct Taps {
        double a = 0.0;
        double b = 0.0;
        double speedA = 0.0;
        double speedB = 0.0;
        int32_t w = 0;
        float phase = 0.0f;  // sine table positions 0..512
        int shortfall = 0;   // keeps the LFO at one advance per 8 samples
    };
    // The feedback filter's states: the high-pass state, which the low-pass
    // uses as its DC tracker, and the low-pass state.
    struct FeedbackFilter {
        float s = 0.0f;
        float lp = 0.0f;
    };

protected:
    // A ring of a power of two holding 0.68 s at the rate.
    bool takeRings(float rate) override;
    void freeRings() override;
    // The ring, the feedback filter, and the taps put back on their targets.
    void clearFeedbackState() override;
    // A ring, a parameter set and a rate above 11000 Hz.
    bool meetsReadyConditions() const override;

private:
    std::unique_ptr<float[]> ring;
    int ringLength = 0;  // N, a power of two; 0 without a ring
    Taps taps;
    FeedbackFilter filter;
    // Derived values.
    double delaySamples = 0.0;
    float depth = 0.0f;
    float feedbackGain = 0.0f;
    float wetGain = 0.0f;
    float filterCoefficient = 0.0f;
    float lfoIncrement = 0.0f;
    bool filterOff = true;
    bool lowPass = false;
};

// The insert form: the output replaces the bus content.
class Delay2R_c : public InsertForm_c<Delay2_c> {};
// The send form: dry weighted by 1 - "Wet", then stored.
class Delay2S_c : public SendForm_c<Delay2_c> {};
