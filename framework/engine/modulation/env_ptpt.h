// EnvPTPT_c: the pitch envelope of the voices (part ME09): from "Pitch 1" to
// "Pitch 2" in "Time  1", then back to 0 in "Time  2" (or slowly for ever when
// that time is infinite). Its value 1.0 means 48 semitones. Note ends are
// ignored. Modulation inputs 0 and 2 add to the two pitches, 1 and 3 shorten
// or stretch the two times.
#pragma once

#include "framework/engine/modulation/envelope.h"

class EnvPTPT_c : public Envelope_c {
public:
    static constexpr int kPartId = 0x4D453039;  // "ME09"
    enum Param : int {
        kVersion,
        kPitch1,
        kTime1,
        kPitch2,
        kTime2,
        kT1Curve,
        kT2Curve,
        kParameterCount
    };
    enum Stage : int { kFirst, kSecond, kEnded };
    static constexpr float kSemitonesPerUnit = 48.0f;

    EnvPTPT_c() = default;
    ~EnvPTPT_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Starts at "Pitch 1" unless keepLevel, at the first stage unless keepPhase.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    void nextSegment() override;
    // t = (1 - input n) × (t + 0.01) - 0.01, never below 0.
    float modulateTime(float t, int input) const override;

    // Control steps of stage s: 0 without a row, cells or control rate;
    // endless from stage 2 on and for an infinite "Time  2".
    int32_t stageTicks(int s) const;

protected:
    void enterStage(int s) override;

private:
    float startValue() const;
};
