// The modulator base: binding to the owner's cells, the control rate, the
// damping fade and the saturating seconds-to-ticks conversion.
#include "framework/engine/modulation/modulator.h"

#include <cmath>

#include "framework/base/params/parameter.h"

// The part's sample rate becomes the control rate, so every tick count derived from sampleRate
// counts control steps of 8 frames: 48000 Hz gives 6000.
void Modulator_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate * (1.0f / kFramesPerTick));
}

void Modulator_c::bindOutputs(float* value, float* increment, int32_t* ticks) {
    // A null cell leaves every field as it was, including any earlier binding.
    if (value == nullptr || increment == nullptr || ticks == nullptr) return;
    valueCell = value;
    incrementCell = increment;
    ticksCell = ticks;
    *valueCell = 0.0f;
    writeSegment(0.0f, kEndlessTicks);
    // The flag is set only after the cells hold value 0 and a held, flat segment.
    bound = true;
}

void Modulator_c::damp() {
    PartGroup_c::damp();
    if (!bound) return;
    // The + 0.5 rounds to the nearest tick: at a control rate of 6000, 6000 × 0.005 + 0.5 = 30.5,
    // which truncates to 30.
    const int32_t ticks = limitTicks(sampleRate * kDampSeconds + 0.5);
    stage = kDampStage;
    target = 0.0f;
    // The increment is the current value divided by the tick count, negated, so the value lands on
    // 0 at the last step; with 0 ticks the owner's next step finds the count run out.
    writeSegment(ticks > 0 ? -cellValue() / static_cast<float>(ticks) : 0.0f, ticks);
}

int32_t Modulator_c::ticksFor(double seconds, double controlRate) {
    return limitTicks(seconds * controlRate);
}

int32_t Modulator_c::limitTicks(double ticks) {
    // This one test catches negatives, zero and NaN, because every comparison with NaN is false.
    if (!(ticks > 0.0)) return 0;
    // Limiting before the cast keeps the conversion to int32_t defined.
    if (ticks >= static_cast<double>(kEndlessTicks)) return kEndlessTicks;
    return static_cast<int32_t>(ticks);
}

void Modulator_c::finish(int endStage) {
    stage = endStage;
    setCellValue(0.0f);
    writeSegment(0.0f, kEndlessTicks);
    finished = true;
}

float Modulator_c::scaled(int param) const {
    return currentRow[param].getScaledValue();
}

bool Modulator_c::infinite(int param) const {
    return currentRow[param].isInfinite();
}
