// Plop_c: parameters, note start, pitch modulation, damping and the frame loop.
#include "sound/sources/drums/plop.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = Plop_c;

// The rows must follow the Param order; the static_assert checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Tim Rng", "st", 12, 36, 0, 24),
    numberRow("Tim Dec", "sec", 1, 50, 3, 5),
    numberRow("EnvDepth", "", 50, 100, 2, 75, 4.0f),
    decibelRow("Drive", -24, -6, -90, true),
    numberRow("Bas Rng", "st", -6, 30, 0, 12),
    numberRow("Bas Dec", "sec", 50, 300, 3, 120, 4.0f),
    numberRow("Balance", "", 50, 100, 2, 75),
    numberRow("Vel->Drive", "%", 0, 40, 2, 20),
    numberRow("Spread", "cent", 22, 32, 0, 25, 4.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The envelopes fall to 1 % over their times.
constexpr float kEnvelopeEnd = 0.01f;
// Keys are counted from middle C.
constexpr float kCentreKey = 60.0f;
// A spread of 25 cents gives 0.0275: the modulator is raised by a factor of 1.0275 and the carrier
// lowered by a factor of 0.9725.
constexpr double kSpreadPerCent = 0.0011;

// An increment above one cycle per frame is taken an octave down until it fits.
double belowOneCycle(double increment) {
    while (increment > 1.0) increment *= 0.5;
    // For example, 2.6 halves to 1.3, then to 0.65. Values of 1 or less, including zero and
    // negative ones, are returned unchanged.
    return increment;
}

// One step of an oscillator phase that wraps above 1 and flips its polarity.
void advance(double& phase, float& polarity, double increment) {
    // Polarity flips at each wrap, so one full cycle takes two wraps of the phase.
    phase += increment;
    if (phase > 1.0) {
        phase -= 1.0;
        polarity = -polarity;
    }
}

}  // namespace

// No envelope is bound for the base damping, because this class overrides damp with its own.
Plop_c::Plop_c() : ADrumBase_c(nullptr, nullptr, nullptr, nullptr) {}

void Plop_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void Plop_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    indexEnvelope = 1.0f;
    amplitudeEnvelope = 1.0f;
    const float velocityDrive = value(kVelDrive);
    const float drive = currentRow[kDrive].getGain();
    // With Vel->Drive at 0.2, a velocityGain of 1 gives the full drive and a velocityGain of 0
    // gives 0.8 of it.
    driveAmount = (1.0f - velocityDrive + velocityDrive * velocityGain) * drive;
    // Multiplying by this factor once per frame leaves the envelope at 0.01 after sr × time
    // frames.
    indexFactor = std::pow(kEnvelopeEnd, 1.0f / (sr * value(kTimDec)));
    amplitudeFactor = std::pow(kEnvelopeEnd, 1.0f / (sr * value(kBasDec)));
    // A lower drive gain gives a deeper modulation index.
    indexDepth = (2.0f - drive) * value(kEnvDepth);
    // With keepState, the phases and polarities carry on, so a retrigger continues the waveform
    // without a jump.
    if (!keepState) {
        modulatorPolarity = carrierPolarity = 1.0f;
        modulatorPhase = carrierPhase = 0.0;
    }
    const double spread = value(kSpread) * kSpreadPerCent;
    const double perFrame = 1.0 / sr;
    // Keys are counted from 60, so Bas Rng 12 gives the carrier key 72, and the modulator sits Tim
    // Rng semitones above that.
    const float base = value(kBasRng) + kCentreKey;
    modulatorIncrement =
        belowOneCycle(keyToFrequency(base + value(kTimRng)) * (spread + 1.0) * perFrame);
    carrierIncrement = belowOneCycle(keyToFrequency(base) * (1.0 - spread) * perFrame);
}

void Plop_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    // Each scaled increment is fitted below one cycle per frame again.
    modulatorIncrement = belowOneCycle(modulatorIncrement * pitchFactor);
    carrierIncrement = belowOneCycle(carrierIncrement * pitchFactor);
}

void Plop_c::damp() {
    // After sampleRate / 200 frames, which is 5 ms, the amplitude envelope has been multiplied by
    // kEndLevel.
    amplitudeFactor = std::pow(kEndLevel, kDampRate / sampleRate);
}

bool Plop_c::blockFinished() {
    // The note finishes at the end of the first block in which the amplitude envelope is at or
    // below kEndLevel.
    active = amplitudeEnvelope > kEndLevel;
    return !active;
}

void Plop_c::renderFrames(float* out, int frames) {
    const float index = indexDepth;
    for (int i = 0; i < frames; ++i) {
        const double u = 2.0 * modulatorPhase - 1.0;
        // The modulator is a parabola, 1 - u², signed by its polarity, which makes rounded half
        // periods.
        const float modulator = static_cast<float>(1.0 - u * u) * modulatorPolarity;
        advance(modulatorPhase, modulatorPolarity, modulatorIncrement);

        // The carrier is a triangle: t runs 0..0.5, so 2t runs 0..1.
        const double t = carrierPhase < 0.5 ? carrierPhase : 1.0 - carrierPhase;
        // The polarity is read before advance, because advance may flip it.
        const float polarity = carrierPolarity;
        // The modulator bends the carrier's phase rate, with a depth that falls with indexEnvelope
        // plus a fixed amount from driveAmount.
        const float bend = (indexEnvelope * index + driveAmount) * modulator + 1.0f;
        advance(carrierPhase, carrierPolarity, bend * carrierIncrement);

        out[i] += static_cast<float>(2.0 * t) * polarity * amplitudeEnvelope;
        // Both envelopes decay geometrically, after the frame has been written.
        indexEnvelope *= indexFactor;
        amplitudeEnvelope *= amplitudeFactor;
    }
}
