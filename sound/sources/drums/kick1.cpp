// Kick1_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/kick1.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"

namespace {

using P = Kick1_c;

// The rows must follow the Param order; the static_assert checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Wave shape", "", 80, 160, 0, 100),
    numberRow("Base freq.", "Hz", 20, 120, 0, 55, 2.0f),
    numberRow("P-Env depth", "", 28, 76, 0, 52),
    numberRow("P-Env decay", "ms", 50, 250, 0, 75, 1.0f),
    numberRow("P-Env shape", "", 8, 28, 0, 16),
    numberRow("A-Env decay", "ms", 85, 300, 0, 180, 1.0f),
    numberRow("A-Env shape", "", 0, 1, 0, 0),
    decibelRow("N-Volume", -21, 3, -45, true),
    numberRow("Body delay", "ms", 0, 100, 1, 0, 2.0f),
    numberRow("Osc Phase", "%", 0, 100, 2, 0, 2.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

constexpr float kVelocityScale = 0.007874016f;  // 1 / 127
constexpr uint32_t kNoiseSeeds = 44444;
// The noise low-pass: c = sin(210 π / rate), the sine coefficient of 210 Hz.
constexpr float kNoiseCutoffHz = 210.0f;

}  // namespace

// Damping fades the amplitude envelope through decayStep and level.
Kick1_c::Kick1_c() : ADrumBase_c(&decayStep, &level, nullptr, nullptr) {}

void Kick1_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void Kick1_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    // Velocity 127 gives a gain of 1.0.
    velocityGain = static_cast<float>(note.velocity) * kVelocityScale;
    startPhase = value(kOscPhase);
    // A delay of 10 ms at 48000 Hz starts the phase at -480; the else branch of renderFrames adds
    // 1 per frame until it reaches 0. A delay of 0 gives a phase of at least 0, so the oscillator
    // starts right away at the Osc Phase value.
    osc.phase = drum::bodyDelayStart(value(kBodyDelay), sr);
    if (osc.phase >= 0.0f) osc.phase = startPhase;
    osc.polarity = -1.0f;

    drive = drum::driveOf(value(kWaveShape));
    baseHz = value(kBaseFreq);
    // The half-period oscillator needs an increment of 2 f / rate: 55 Hz at 48000 Hz gives about
    // 0.00229.
    const float base = baseHz * 2.0f / sr;
    osc.increment = std::min(base, 1.0f);
    // A depth of 52 semitones starts the sweep about 20 times above the base pitch, if 0.45 × rate
    // allows it. The power is 1 / shape: shape 16 gives t^(1/16), which rises quickly, so most of
    // the fall to the base pitch happens early.
    sweep.start(base, drum::sweepRatio(value(kPEnvDepth), baseHz, sr),
                static_cast<int32_t>(value(kPEnvDecay) * 0.001f * sr), 1.0f / value(kPEnvShape));

    level = 1.0f;
    decayStep = -1.0f / (value(kAEnvDecay) * 0.001f * sr);
    ended = false;

    // Noise runs only when N-Volume is not infinite; otherwise noiseGain, noise and the low-pass
    // keep their old values.
    noiseOn = !currentRow[kNVolume].isInfinite();
    if (noiseOn) {
        noiseGain = currentRow[kNVolume].getGain();
        noise.x = static_cast<uint32_t>(OsLib_c::random()) % kNoiseSeeds;
        lowpass = drum::sineCoefficient(kNoiseCutoffHz, 0.49f * sr, sr);
        lowpassState = 0.0f;
    }
}

void Kick1_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    osc.increment *= pitchFactor;
    sweep.base *= pitchFactor;
    // The start ratio is limited again at the modulated pitch, so the sweep still starts at no
    // more than 0.45 × rate.
    sweep.ratio = drum::limitedRatio(sweep.ratio, baseHz * pitchFactor, sr);
    // Limited below half the rate, as every noise filter of the drums is: past
    // it the coefficient turns negative and the filter's state grows without end.
    lowpass = drum::sineCoefficient(kNoiseCutoffHz * pitchFactor, 0.49f * sr, sr);
    // A pitch factor of 4 halves the noise gain.
    noiseGain *= 1.0f / std::sqrt(pitchFactor);
}

bool Kick1_c::blockFinished() {
    return ended;
}

void Kick1_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames && !ended; ++i) {
        float x = 0.0f;
        if (osc.phase >= 0.0f) {
            // The sweep sets the increment on every 8th sounding frame; frames in between keep the
            // last value.
            if (controlTick()) osc.increment = sweep.increment();
            // A high drive clips the triangle to 1 across most of its half period.
            const float w = std::min(drum::triangle(osc.phase) * drive, 1.0f);
            level += decayStep;
            x = osc.polarity * w * level;
            // The note ends as soon as the level reaches 0 or below. The loop condition then stops
            // this frame from being followed by another.
            ended = level <= 0.0f;
            sweep.advanceTime();
            osc.advance();
        } else {
            // During the body delay the level does not decay, so any noise plays at full level
            // until the oscillator starts.
            osc.phase += 1.0f;
            if (osc.phase >= 0.0f) osc.phase = startPhase;
        }
        if (noiseOn) {
            lowpassState += (noise.next() - lowpassState) * lowpass;
            // Noise follows the square of the level, so it fades faster than the body.
            x += lowpassState * level * level * noiseGain;
        }
        out[i] += x * velocityGain;
    }
}
