// Gator_c: the rhythmic gate of the insert slots and send units. Two patterns
// of 16 on/off steps, one per channel, step through the signal at a note value
// of the host tempo; an off step lowers its channel by a depth set with "Wet",
// and the gain glides to each new level along a smoothed ramp ("Smooth").
// While the host transport plays, the step position locks to the song
// position read from the owner (BarPositionSource_i). A link mode copies one
// pattern into the other, or its inverse. Instruments and send units own it
// as GatorR_c.
//
// Threads: processAudio on the audio thread under the busy flag. The patterns
// reach it as two 16-bit masks in one atomic, so a pattern edit never shows
// half-copied; the phase is a double, so hours of stopped transport neither
// drift nor freeze the steps.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/dynamics/bar_position_source.h"
#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/part_id.h"

class Gator_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VGT1");
    enum Param : int {
        kVersion,
        kLeftPattern,
        kRightPattern,
        kStepNote,
        kSmooth,
        kLink,
        kWet,
        kParameterCount,
    };
    enum LinkMode : int { kLinkOff, kLinkCopy, kLinkInverse };
    static constexpr int kSteps = 16;

    // Per channel: gain, slope, the slope it eases towards, and its target level.
    struct Glide {
        float gain = 0.0f;
        float slope = 0.0f;
        float targetSlope = 0.0f;
        float target = 0.0f;
    };

    Gator_c() = default;
    ~Gator_c() override = default;

    // Binds the owner whose song position the gate follows; false (and
    // nothing stored) for a null owner. The second value is kept, not read.
    bool setTimeSource(BarPositionSource_i* owner, int second);
    // Step 0, phase 0, gains and slopes 0; the targets stay.
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // With a row and which = 0: the normalised "Wet".
    float getModulationBase(int which) const override;
    // Links the patterns by the link mode of the last recalculation.
    void parameterChanged(int slot, int param) override;
    // Depth, patterns, link mode, step length and ramp from the current row.
    void recalculate(int reason, int slot, int param) override;
    void beginNote(int slot, Note_c note, bool keepState) override;
    void processAudio(int frames) override;

    // Every "1" becomes "0", every other character "1".
    static std::string invertPattern(const std::string& text);
    // Bit k set when character k is "1"; characters past the 16th are ignored.
    static uint16_t patternMask(const char* text);

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    double getStepLength() const { return stepLength; }
    int getStepsPerBar() const { return stepsPerBar; }
    int getCurrentStep() const { return currentStep; }
    double getPhase() const { return phase; }
    float getRampRate() const { return rampRate; }
    uint16_t getPatternMask(int channel) const;
    const Glide& getGlide(int channel) const { return glides[channel & 1]; }
    BarPositionSource_i* getTimeSource() const { return timeSource; }

private:
    // Locks the phase to the song position while the transport plays.
    void followSongPosition();
    // The level of an off step.
    float offLevel() const;

    BarPositionSource_i* timeSource = nullptr;
    int timeSourceSecond = 0;
    // Left pattern in bits 0..15, right in 16..31.
    std::atomic<uint32_t> patterns{0};
    float depth = 0.0f;
    int linkMode = kLinkOff;
    double stepLength = 0.0;  // samples
    float stepBars = 1.0f;
    int stepsPerBar = kSteps;
    float rampRate = 0.025f;
    double phase = 0.0;  // samples since the pattern start, kept below 16 steps
    int currentStep = -1;
    Glide glides[2];
};

// The insert form: the gated signal replaces the bus content.
class GatorR_c : public InsertForm_c<Gator_c> {};
