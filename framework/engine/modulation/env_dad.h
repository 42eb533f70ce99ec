// EnvDAD_c: the delay, attack, decay envelope (part ME06), the one-shot shape
// of the drum synthesiser's oscillator and noise. It ignores note ends and
// always runs to its end. Its times are seconds, or sixteenth notes at the
// part's tempo while "Sync" is on; they take no time modulation.
#pragma once

#include "framework/engine/modulation/envelope.h"

class EnvDAD_c : public Envelope_c {
public:
    static constexpr int kPartId = 0x4D453036;  // "ME06"
    enum Param : int {
        kVersion,
        kDelTime,
        kAttTime,
        kDecTime,
        kAttCurve,
        kDecCurve,
        kSync,
        kDelSync,
        kAttSync,
        kDecSync,
        kParameterCount
    };
    enum Stage : int { kDelay, kAttack, kDecay, kEnded };

    EnvDAD_c() = default;
    ~EnvDAD_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Starts at the delay unless keepPhase; from 0 unless keepLevel.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    void nextSegment() override;

    // Control steps of stage s for the current row: 0 without a row, cells or
    // control rate; endless from stage 3 on and for an infinite "Dec Time".
    int32_t stageTicks(int s) const;

protected:
    void enterStage(int s) override;
};
