// Flanger2_c: the flanger of the insert slots and send units. A short delay
// line per channel is read at a position swept by a triangle LFO, the right
// LFO running a set number of degrees ahead of the left; feedback and wet
// signal can each be inverted, and the wet signal can be panned by the left
// LFO. The LFO runs in Hz or follows the host tempo as a note value.
// Instruments own it as Flanger2R_c, send units as Flanger2S_c.
//
// Threads: processAudio on the audio thread under the busy flag; rings are
// replaced only with the audio thread held off (audio_hand_off.h). Unlike
// the delays the flanger is active from construction, so a sample-rate change
// sizes its rings before any owner activates it.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/ring_effect.h"
#include "sound/processors/part_id.h"

class Flanger2_c : public RingEffect_c {
public:
    static constexpr int32_t kPartId = partIdOf("VFL1");
    enum Param : int {
        kVersion,
        kOffOn,
        kWet,
        kInvertWet,  // "InvertFeedback" (its stored name): inverts the wet signal
        kTime,
        kFeed,
        kInvertFeedback,  // inverts the feedback
        kPhase,
        kModRate,
        kRateNote,  // -13 = off
        kTimeDepth,
        kPanDepth,
        kParameterCount,
    };
    static constexpr float kMinAllocationRate = 11000.0f;
    // The longest "Time" the rings must hold, in seconds.
    static constexpr double kLongestTime = 0.085;

    // Read positions and LFO: audio thread only.
    struct Sweep {
        int32_t w = 0;
        double left = 0.0;
        double right = 0.0;
        double leftStep = 0.0;
        double rightStep = 0.0;
        float phase = 0.0f;  // 0..1
        float lfo = 0.0f;    // the left LFO value of the last update
    };
    // Derived values.
    struct Shape {
        float wet = 0.0f;       // signed
        double delay = 0.0;     // D in samples
        float feedback = 0.0f;  // signed
        float phaseOffset = 0.0f;
        float timeDepth = 0.0f;
        float panDepth = 0.0f;
        float phaseStep = 0.0f;
    };

    Flanger2_c();
    ~Flanger2_c() override;

    // Read positions at 0, the write index half a ring on.
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    // With both rings: left +1e-7, -1e-7, ...; right the opposite signs.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;
    // "Time" × the repeats that bring "Feed" down by 100 dB, + 0.1 s.
    float getTailSeconds() const override;

    virtual OutputForm outputForm() const { return {}; }
    float getWetLevel() const { return shape.wet; }

    // ---- state for owners and tests ----
    int getRingLength() const { return ringLength; }
    const Shape& getShape() const { return shape; }
    const Sweep& getSweep() const { return sweep; }

protected:
    // A left and a right ring holding twice the longest "Time".
    bool takeRings(float rate) override;
    void freeRings() override;
    // Both rings.
    bool meetsReadyConditions() const override;

    Sweep sweep;

private:  // Keeps the write index below 2^24, moving the read positions with it.
    void rebaseWriteIndex();

    std::unique_ptr<float[]> rings[2];
    int ringLength = 0;  // N, a power of two; 0 without rings
    Shape shape;
};

// The insert form: dry + wet replaces the bus content.
class Flanger2R_c : public InsertForm_c<Flanger2_c> {};
// The send form: dry weighted by 1 - the signed wet gain, then stored.
class Flanger2S_c : public SendForm_c<Flanger2_c> {};
