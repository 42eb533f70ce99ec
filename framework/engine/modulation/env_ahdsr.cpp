// The AHDSR envelope: its parameter table and stage sequence.
#include "framework/engine/modulation/env_ahdsr.h"

#include <algorithm>

#include "framework/base/params/parameter_row.h"

namespace {

using P = EnvAHDSR_c;

// One row per Param, in enum order; the array size is kParameterCount, so adding a Param without a
// row does not compile.
constexpr ParameterRow kRows[P::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    numberRow("A Time", "sec", 0, 500, 3, 0, 4.0f),
    numberRow("H Time", "sec", 0, 2000, 3, 0, 4.0f),
    numberRow("D Time", "sec", 4, 2000, 3, 100, 4.0f),
    numberRow("S Level", "", 0, 1000, 3, 1000),
    numberRow("R Time", "sec", 4, 4001, 3, 4001, 4.0f, true),
    numberRow("A c", "", 15, 185, 2, 100),
    numberRow("D c", "", 15, 185, 2, 100),
    numberRow("R c", "", 15, 185, 2, 100),
    numberRow("S Time", "sec", 0, 10001, 3, 10001, 4.0f, true),
};

// Per stage 0..4: its time and its curve (-1: a straight segment).
constexpr int kStageTime[] = {P::kATime, P::kHTime, P::kDTime, P::kSTime, P::kRTime};
// Hold and sustain have no curve of their own: enterStage passes curve 1.0 for them, which plans a
// straight segment.
constexpr int kStageCurve[] = {P::kACurve, -1, P::kDCurve, -1, P::kRCurve};

// An infinite "R Time" is endless only while the value is above this level; at or below it, the
// release takes its finite scaled time and ends.
constexpr float kEndlessReleaseLevel = 0.001f;

}  // namespace

void EnvAHDSR_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

// Stage length in control steps: the scaled stage time, then the release shortened, then the
// modulation input with the stage's own number, then converted at sampleRate.
int32_t EnvAHDSR_c::stageTicks(int s) const {
    const int32_t fixed = fixedStageTicks(s, kEnded);
    if (fixed >= 0) return fixed;
    float t = scaled(kStageTime[s]);
    // An infinite sustain is still planned over kHeldSustainSeconds; nextSegment turns it into an
    // endless hold when that segment ends.
    if (s == kSustain && infinite(kSTime)) t = kHeldSustainSeconds;
    // A release that starts before the sustain scales with the level reached: 0.4 reached and a 2
    // s release give 0.8 s before modulation.
    if (s == kRelease && releaseScaled) t *= cellValue();
    t = modulateTime(t, s);
    if (s == kRelease && infinite(kRTime) && cellValue() > kEndlessReleaseLevel) {
        return kEndlessTicks;
    }
    return ticksFor(t, sampleRate);
}

float EnvAHDSR_c::stageTarget(int s) const {
    // Attack and hold aim at 1. Decay and sustain aim at the sustain level plus input 3, clamped:
    // a level of 0.7 plus an input of 0.5 gives 1.0. Release aims at 0.
    if (s <= kHold) return 1.0f;
    if (s <= kSustain) return std::clamp(scaled(kSLevel) + modulationInput(kSustain), 0.0f, 1.0f);
    return 0.0f;
}

void EnvAHDSR_c::enterStage(int s) {
    // A stage of no length sets the value to its target and the loop tries the next stage, so
    // several stages can pass in one call.
    for (;; ++s) {
        stage = s;
        target = stageTarget(s);
        const int32_t ticks = stageTicks(s);
        if (ticks > 0) {
            const int curve = kStageCurve[s];
            planCurvedSegment(target, ticks, curve < 0 ? 1.0f : scaled(curve));
            return;
        }
        setCellValue(target);
        // A release of no length ends the envelope.
        if (s >= kRelease) {
            endEnvelope(kEnded);
            return;
        }
    }
}

void EnvAHDSR_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Envelope_c::noteOn(programSlot, n, keepLevel, keepPhase);
    // releaseScaled is cleared only when a row can run; otherwise it keeps its value.
    if (canRun()) releaseScaled = false;
    startStages(keepLevel, keepPhase, 0.0f);
}

void EnvAHDSR_c::noteOff(int programSlot, Note_c n) {
    Part_c::noteOff(programSlot, n);
    if (!bound) return;
    // The envelope has already ended: an endless segment keeps its final value where it is.
    if (finished) {
        *ticksCell = kEndlessTicks;
        return;
    }
    // With a finite sustain time the envelope releases by itself.
    if (!canRun() || !infinite(kSTime)) return;
    // The attack, hold and decay have not reached the sustain level yet, so stageTicks shortens
    // the release.
    releaseScaled = stage < kSustain;
    enterStage(kRelease);
}

void EnvAHDSR_c::nextSegment() {
    if (!canRun()) return;
    // The fade of damp is one piece of its own: when it runs out the envelope ends.
    if (stage < kDampStage && nextPiece()) return;
    // After an infinite sustain's long planned segment, the value holds with no increment for
    // ever.
    if (stage == kSustain && infinite(kSTime)) {
        writeSegment(0.0f, kEndlessTicks);  // the sustain holds
        return;
    }
    // Attack to sustain go on to the next stage; after the release the envelope ends.
    if (stage < kRelease) {
        enterStage(stage + 1);
        return;
    }
    endEnvelope(kEnded);
}
