// The pitch envelope: its parameter table and stage sequence.
#include "framework/engine/modulation/env_ptpt.h"

#include <algorithm>

#include "framework/base/params/parameter_row.h"

namespace {

using P = EnvPTPT_c;

// One row per Param, in enum order.
constexpr ParameterRow kRows[P::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    numberRow("Pitch 1", "sem", -48, 48, 0, 0),
    numberRow("Time  1", "sec", 1, 1000, 3, 100, 4.0f),
    numberRow("Pitch 2", "sem", -48, 48, 0, 0),
    numberRow("Time  2", "sec", 1, 8001, 3, 250, 4.0f, true),
    numberRow("T1 curve", "", 15, 185, 2, 100),
    numberRow("T2 curve", "", 15, 185, 2, 100),
};

// An endless second stage glides to 0 over one step more than the endless count.
constexpr float kEndlessGlideSteps = 2147482624.0f;

}  // namespace

void EnvPTPT_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

float EnvPTPT_c::modulateTime(float t, int input) const {
    // A positive input shortens and a negative one stretches: t 0.5 with input 0.5 gives 0.5 ×
    // 0.51 - 0.01 = 0.245; input -1 gives 1.01; input 1 gives 0.
    return std::max((1.0f - modulationInput(input)) * (t + 0.01f) - 0.01f, 0.0f);
}

int32_t EnvPTPT_c::stageTicks(int s) const {
    const int32_t fixed = fixedStageTicks(s, kEnded);
    if (fixed >= 0) return fixed;
    // The first stage's time takes input 1, the second stage's time input 3.
    if (s == kFirst) return ticksFor(modulateTime(scaled(kTime1), 1), sampleRate);
    if (infinite(kTime2)) return kEndlessTicks;
    return ticksFor(modulateTime(scaled(kTime2), 3), sampleRate);
}

float EnvPTPT_c::startValue() const {
    // In units of 48 semitones plus input 0: a scaled "Pitch 1" of 12 gives 0.25.
    return scaled(kPitch1) / kSemitonesPerUnit + modulationInput(0);
}

void EnvPTPT_c::enterStage(int s) {
    for (;; ++s) {
        stage = s;
        // The first stage sets the value to "Pitch 1" when it is entered.
        if (s == kFirst) setCellValue(startValue());
        // The first stage aims at "Pitch 2" plus input 2; the second returns to 0.
        target = (s == kFirst) ? scaled(kPitch2) / kSemitonesPerUnit + modulationInput(2) : 0.0f;
        const int32_t ticks = stageTicks(s);
        if (ticks == kEndlessTicks) {
            // An endless second stage creeps straight toward 0 and does not reach it within the
            // endless step count.
            planStraightSegment((target - cellValue()) / kEndlessGlideSteps, ticks);
            return;
        }
        if (ticks > 0) {
            planCurvedSegment(target, ticks, scaled(s == kFirst ? kT1Curve : kT2Curve));
            return;
        }
        // A stage of no length jumps to its target; a second stage of no length ends the envelope.
        setCellValue(target);
        if (s >= kSecond) {
            endEnvelope(kEnded);
            return;
        }
    }
}

void EnvPTPT_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Envelope_c::noteOn(programSlot, n, keepLevel, keepPhase);
    // Without a runnable row the start level is 0, but startStages then returns before using it.
    startStages(keepLevel, keepPhase, canRun() ? startValue() : 0.0f);
}

void EnvPTPT_c::nextSegment() {
    // Advances from the first stage to the second; after the second stage's pieces the envelope
    // ends.
    advanceStages(kSecond, kEnded);
}
