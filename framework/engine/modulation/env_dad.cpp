// The DAD envelope: its parameter table and stage sequence.
#include "framework/engine/modulation/env_dad.h"

#include <cmath>

#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = EnvDAD_c;

// One row per Param, in enum order.
constexpr ParameterRow kRows[P::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    numberRow("Del Time", "sec", 0, 10000, 3, 0, 4.0f),
    numberRow("Att Time", "sec", 0, 10000, 3, 0, 4.0f),
    numberRow("Dec Time", "sec", 1, 10000, 3, 250, 4.0f, true),
    numberRow("Att curve", "", 5, 195, 2, 71, 4.0f),
    numberRow("Dec curve", "", 5, 195, 2, 33, 5.0f),
    onOffRow("Sync", 0),
    numberRow("Del Sync", "16th", 0, 9600, 2, 100),
    numberRow("Att Sync", "16th", 0, 9600, 2, 100),
    numberRow("Dec Sync", "16th", 0, 9600, 2, 100),
};

// Per stage 0..2: its time in seconds and in sixteenths.
constexpr int kStageTime[] = {P::kDelTime, P::kAttTime, P::kDecTime};
// Used in place of kStageTime while "Sync" is on.
constexpr int kStageSync[] = {P::kDelSync, P::kAttSync, P::kDecSync};

}  // namespace

void EnvDAD_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

int32_t EnvDAD_c::stageTicks(int s) const {
    const int32_t fixed = fixedStageTicks(s, kEnded);
    if (fixed >= 0) return fixed;
    // With "Sync" on, the sixteenths become seconds at the part's tempo. fabs makes the length
    // positive whatever the sign, and an infinite "Dec Time" is not checked on this path.
    if (currentRow[kSync].isOn()) {
        return ticksFor(sixteenthsToSeconds(std::fabs(scaled(kStageSync[s]))), sampleRate);
    }
    if (s == kDecay && infinite(kDecTime)) return kEndlessTicks;
    return ticksFor(scaled(kStageTime[s]), sampleRate);
}

void EnvDAD_c::enterStage(int s) {
    for (;; ++s) {
        stage = s;
        // Only the attack rises, to 1; the delay and the decay aim at 0.
        target = (s == kAttack) ? 1.0f : 0.0f;
        const int32_t ticks = stageTicks(s);
        if (ticks > 0) {
            if (s == kAttack) {
                planCurvedSegment(target, ticks, scaled(kAttCurve));
            } else if (s == kDecay && !infinite(kDecTime)) {
                planCurvedSegment(target, ticks, scaled(kDecCurve));
            } else {
                // The delay, and an endless decay, are straight: the distance to the target is
                // spread evenly over the ticks. Starting from 0, the delay's increment is 0, so it
                // holds.
                planStraightSegment((target - cellValue()) / static_cast<float>(ticks), ticks);
            }
            return;
        }
        setCellValue(target);
        // A decay of no length (delay and attack passed as well) leaves the value at 0 under an
        // endless flat segment.
        if (s >= kDecay) {
            // Passed at once: the value rests at 0; nextSegment ends the envelope.
            stage = kEnded;
            planStraightSegment(0.0f, kEndlessTicks);
            return;
        }
    }
}

void EnvDAD_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Envelope_c::noteOn(programSlot, n, keepLevel, keepPhase);
    startStages(keepLevel, keepPhase, 0.0f);
}

void EnvDAD_c::nextSegment() {
    // Delay and attack lead to the next stage. After the decay's pieces the envelope ends at
    // kEnded.
    advanceStages(kDecay, kEnded);
}
