// EnvAHDSR_c: the attack, hold, decay, sustain, release envelope of the voices
// (part ME04). Attack, decay and release are curved; the sustain either holds
// until the note ends (infinite "S Time") or lasts its time and releases by
// itself, ignoring the note end. A release before the sustain is shortened in
// proportion to the level reached. Modulation inputs 0..4 scale the stage
// times (input n the time of stage n); input 3 adds to the sustain level.
#pragma once

#include "framework/engine/modulation/envelope.h"

class EnvAHDSR_c : public Envelope_c {
public:
    static constexpr int kPartId = 0x4D453034;  // "ME04"
    enum Param : int {
        kVersion,
        kATime,
        kHTime,
        kDTime,
        kSLevel,
        kRTime,
        kACurve,
        kDCurve,
        kRCurve,
        kSTime,
        kParameterCount
    };
    enum Stage : int { kAttack, kHold, kDecay, kSustain, kRelease, kEnded };
    // An infinite "S Time" plans the sustain over this time, then holds.
    static constexpr float kHeldSustainSeconds = 99999.0f;

    EnvAHDSR_c() = default;
    ~EnvAHDSR_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Starts at stage 0 unless keepPhase; from 0 unless keepLevel.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    // Releases only when "S Time" is infinite.
    void noteOff(int programSlot, Note_c note) override;
    void nextSegment() override;

    // Control steps of stage s for the current row, inputs and value: 0
    // without a row, cells or control rate; endless from stage 5 on.
    int32_t stageTicks(int s) const;
    bool isReleaseScaled() const { return releaseScaled; }

protected:
    // Enters stage s; stages of no length are passed at once, the value
    // jumping to their target.
    void enterStage(int s) override;

private:
    float stageTarget(int s) const;

    bool releaseScaled = false;
};
