// Ride1_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/ride1.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"

namespace {

using P = Ride1_c;

// Rows follow the Param enum order, because value() is read with those enum constants as indexes;
// the static_assert below checks only that the counts agree, not the order.
constexpr ParameterRow kRows[] = {
    numberRow("O-NMix    ", "%", 300, 1000, 3, 820, -2.0f),
    numberRow("Base freq.", "Hz", 625, 2500, 0, 1250),
    numberRow("Mod Offset", "notes", 30, 35, 0, 33),
    numberRow("A-Env decay", "ms", 500, 3000, 0, 2400, 2.0f),
    numberRow("LFO Freq", "", 300, 1200, 2, 600),
    numberRow("N-Env decay Offset", "x", 45, 180, 2, 90),
    numberRow("Cutoff", "Hz", 1400, 8000, 0, 4000, 4.0f),
    numberRow("LFO Depth", "%", 0, 100, 2, 33),
    numberRow("P-Env depth", "", 0, 150, 2, 25),
    numberRow("P-Env decay", "", 0, 1, 0, 0),
    numberRow("P-Env shape", "", 0, 1, 0, 0),
};
static_assert(std::size(kRows) == P::kParameterCount);

constexpr float kPi = 3.14159265f;
constexpr float kLowCoefficient = 0.00001f;
// limitedCoefficient keeps every one-pole coefficient strictly inside 0..1. For example, a 4000 Hz
// cutoff at 48 kHz gives 0.1667 and passes unchanged, while at 8 kHz it would give 1.0 and is
// clamped to 0.99999.
constexpr float kHighCoefficient = 0.99999f;
// The output high-pass sits at 10 kHz before the LFO moves it.
constexpr float kHighpassHz = 10000.0f;
constexpr float kNoiseDrive = 6.5f;

float limitedCoefficient(float c) {
    return std::clamp(c, kLowCoefficient, kHighCoefficient);
}

}  // namespace

Ride1_c::Ride1_c() : ADrumBase_c(&noiseStep, &noiseLevel, &halfStep, &amplitude) {}

void Ride1_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void Ride1_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    // Without a current parameter row, only the base has started the note, and every field below
    // keeps its value from the previous note.
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    const float mix = value(kONMix);
    oscillatorOn = true;
    // The oscillator gain is twice the mix while the noise gain falls with it; a mix of 0.5 gives
    // 1.0 for the oscillators and 0.5 for the noise.
    oscillatorMix = mix * 2.0f;
    noiseMix = 1.0f - mix;

    const float baseHz = value(kBaseFreq);
    a = {0.0f, -1.0f, 0.0f, baseHz * (1.0f / sr)};
    // The phase wraps twice per period and subStep runs twice per frame, so an increment of baseHz
    // / sr sounds at baseHz. For example, 1250 Hz at 48 kHz gives 0.026.
    a.increment = std::min(a.base, 1.0f);
    const float decay = value(kAEnvDecay);
    amplitude = 1.0f;
    amplitudeDecrement = -1.0f / (decay * 0.001f * sr);
    // The amplitude takes one halfStep in each of the two sub-steps, so it loses a whole
    // amplitudeDecrement per frame. With a 2400 ms decay at 48 kHz it reaches 0 after 115200
    // frames.
    halfStep = amplitudeDecrement * 0.5f;
    // pitchTime grows by -amplitudeDecrement on each frame the oscillators sound, so it reaches 1
    // just as the amplitude reaches 0.
    pitchTime = 0.0f;
    highpassState = 0.0f;
    ratio = drum::sweepRatio(value(kPEnvDepth), baseHz, sr);

    // The LFO advances once per frame, and two wraps make one period, so an increment of 2 × freq
    // / sr runs it at freq Hz. Its base stays 0 because the glide never touches it.
    lfo = {0.0f, -1.0f, value(kLfoFreq) * (1.0f / sr) * 2.0f, 0.0f};
    lfoDepth = value(kLfoDepth);
    const float interval = std::exp2(value(kModOffset) / 12.0f);
    // B runs 2^(offset / 12) above A; an offset of 33 semitones gives about 6.73, so 0.026 becomes
    // about 0.175.
    b = {0.0f, -1.0f, interval * a.increment, interval * a.increment};

    noiseOn = true;
    // A fresh random seed per note makes each hit's noise different.
    noise.x = static_cast<uint32_t>(OsLib_c::random());
    noiseLevel = 1.0f;
    noiseState = 0.0f;
    // The noise envelope lasts the N-Env factor times the amplitude decay; a factor of 0.9 with a
    // 2400 ms decay gives 2160 ms.
    noiseStep = -1.0f / (value(kNEnvDecayOffset) * decay * sr * 0.001f);
    noiseCoefficient = limitedCoefficient(value(kCutoff) * 2.0f / sr);
    // At 48 kHz this base is 0.4167; renderFrames multiplies it by 1 + lfoValue on each frame.
    highpassBase = (2.0f / sr) * kHighpassHz;
}

void Ride1_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    const float f = pitchFactor;
    // Every field is multiplied by the factor, so repeated modulate calls compound on the values
    // left by the previous call rather than starting from the note-start values.
    a.increment *= f;
    a.base *= f;
    lfo.increment *= f;
    b.increment *= f;
    b.base *= f;
    ratio = drum::limitedRatio(ratio, value(kBaseFreq) * f, sampleRate);
    noiseCoefficient = limitedCoefficient(noiseCoefficient * f);
}

bool Ride1_c::blockFinished() {
    // active is recomputed as oscillatorOn && noiseOn, so the note ends as soon as either the
    // amplitude or the noise envelope runs out.
    return !active;
}

// One of the two oscillator sub-steps of a frame: the ring product of the
// folded parabola A and the sine B, under the fourth power of the amplitude.
float Ride1_c::subStep() {
    const float u = 2.0f * a.phase - 1.0f;
    float shape = 2.0f * (1.0f - u * u);
    // Folding makes two bumps per half period. Phase 0.146 gives 1, the peak; phase 0.25 gives
    // 1.5, which folds to 0.5; phase 0.5 gives 2, which folds to 0.
    if (shape > 1.0f) shape = 2.0f - shape;
    amplitude += halfStep;
    // The polarity is taken before advance, so a wrap inside this sub-step flips the sign only
    // from the next sub-step on.
    const float polarityA = a.polarity;
    a.advance();
    oscillatorOn = amplitude > 0.0f;
    active = oscillatorOn && noiseOn;
    const float ring = std::sin(kPi * b.phase) * b.polarity;
    b.advance();
    const float l2 = amplitude * amplitude;
    // The fourth power steepens the fade; an amplitude of 0.5 contributes 0.0625.
    return ring * polarityA * shape * l2 * l2;
}

void Ride1_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (controlTick()) {
            // The pitch glides down by the factor 2 - ratio over the decay.
            const float c = 1.0f - (ratio - 1.0f) * pitchTime;
            // With a ratio of 1.05, c falls from 1 to 0.95 as pitchTime goes from 0 to 1. The cap
            // of 1 stops a phase from passing more than one wrap in a step.
            b.increment = std::min(c * b.base, 1.0f);
            a.increment = std::min(c * a.base, 1.0f);
        }
        const float u = 2.0f * lfo.phase - 1.0f;
        // The parabola times the polarity gives a sine-like swing between -lfoDepth and +lfoDepth.
        const float lfoValue = lfoDepth * (1.0f - u * u) * lfo.polarity;
        lfo.advance();

        float x = 0.0f;
        if (oscillatorOn) {
            const float first = subStep();
            const float second = subStep();
            const float ring = (first + second) * oscillatorMix * 0.5f;
            // With an LFO depth of 0.33, the cutoff moves between 0.67 and 1.33 times 10 kHz
            // before the clamp. The output y is the input minus the low-pass state, which makes it
            // a high-pass.
            const float k = limitedCoefficient((lfoValue + 1.0f) * highpassBase);
            const float y = ring - highpassState;
            highpassState += k * y;
            x = y;
            // The glide clock advances only while the oscillators sound.
            pitchTime -= amplitudeDecrement;
        }
        if (noiseOn) {
            const float clipped = std::clamp(noise.next() * kNoiseDrive, -1.0f, 1.0f);
            noiseLevel += noiseStep;
            noiseOn = noiseLevel > 0.0f;
            active = oscillatorOn && noiseOn;
            const float l2 = noiseLevel * noiseLevel;
            const float w = clipped * l2 * l2 * noiseMix - noiseState;
            noiseState += w * noiseCoefficient;
            // w, the input minus the low-pass state, is what goes out, so the noise is high-passed
            // at Cutoff. With a depth of 0.33 its gain is 0.9835 ± 0.0165.
            x += ((1.0f - lfoDepth * 0.05f) + lfoValue * 0.05f) * w;
        }
        // Output is added into out, not stored.
        out[i] += x;
    }
}
