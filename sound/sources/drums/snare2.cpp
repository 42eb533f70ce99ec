// Snare2_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/snare2.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"

namespace {

using P = Snare2_c;

// Rows follow the Param enum order that value() indexes by.
constexpr ParameterRow kRows[] = {
    numberRow("Osc Freq", "", 65, 524, 0, 185),
    numberRow("Osc Decay", "ms", 60, 800, 0, 250, 2.0f),
    numberRow("Noi Freq", "Hz", 100, 10000, 0, 6000, 4.0f),
    numberRow("Noi Decay", "%", 20, 150, 0, 100),
    numberRow("Resonance", "%", 0, 90, 0, 8),
    numberRow("F-Env Depth", "%", 0, 100, 0, 50),
    numberRow("Noise Mix", "", -100, 100, 2, 20),
    numberRow("Knarks Effect", "%", 0, 100, 0, 15),
    numberRow("Body delay", "ms", 0, 100, 1, 0, 2.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

constexpr uint32_t kNoiseSeeds = 7652;
// Hz of filter sweep per percent of "F-Env Depth".
constexpr float kDepthHz = 40.0f;

}  // namespace

Snare2_c::Snare2_c() : ADrumBase_c(&noiseStep, &noiseLevel, &oscillatorStep, &oscillatorLevel) {}

void Snare2_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void Snare2_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    oscillatorOn = true;
    noiseOn = true;
    const float mix = value(kNoiseMix);
    // The gains are sqrt(1 - mix) and sqrt(1 + mix). A mix of 0 gives about 1 for both, and a mix
    // of 1 gives about 0.003 and 1.414. The extra 0.00001 keeps each root's argument positive at
    // ±1.
    oscillatorGain = std::sqrt(1.00001f - mix);
    noiseGain = std::sqrt(mix + 1.00001f);

    noiseFrequency = value(kNoiFreq);
    // A depth of 50 % adds 2000 Hz to the noise cutoff at the full envelope.
    envelopeDepth = value(kFEnvDepth) * kDepthHz;
    damping = 1.0f - value(kResonance) * 0.01f;
    // With 2000 + 6000 Hz and a damping of 0.92, this is 0.8^-0.46, about 1.108.
    normalisation = std::pow((envelopeDepth + noiseFrequency) * 0.0001f, -0.5f * damping);

    ringAmount = value(kKnarksEffect) * 0.01f;
    osc.polarity = -1.0f;
    osc.phase = drum::bodyDelayStart(value(kBodyDelay), sr);
    osc.increment = std::min(value(kOscFreq) * 2.0f / sr, 1.0f);
    // The modulo limits each note to one of 7652 starting seeds.
    noise.x = static_cast<uint32_t>(OsLib_c::random()) % kNoiseSeeds;

    const float frames = value(kOscDecay) * sr * 0.001f;
    oscillatorLevel = 1.0f;
    // A 250 ms decay at 48 kHz gives 12000 frames; the noise decay then runs for Noi Decay percent
    // of that.
    oscillatorStep = safeDivide(-1.0f, frames);
    noiseLevel = 1.0f;
    noiseStep = safeDivide(-1.0f, frames * value(kNoiDecay) * 0.01f);
    // Only a fresh note clears the filter; with keepState the last note's state rings on.
    if (!keepState) low = band = high = 0.0;
}

void Snare2_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    // noiseFrequency compounds over calls, while envelopeDepth stays as set at note start.
    noiseFrequency *= pitchFactor;
    // Never above half the rate, as at note start.
    osc.increment = std::min(osc.increment * pitchFactor, 1.0f);
}

bool Snare2_c::blockFinished() {
    // Unlike the ride, the snare ends only when both parts are off.
    return !oscillatorOn && !noiseOn;
}

void Snare2_c::renderFrames(float* out, int frames) {
    const double twoOverRate = 2.0 / sampleRate;
    // The Knarks amount takes up to half of the dry oscillator; at 15 % the dry part is 0.925
    // times oscillatorGain.
    const float oscillatorPart = (1.0f - 0.5f * ringAmount) * oscillatorGain;
    for (int i = 0; i < frames; ++i) {
        float o = 0.0f;
        if (osc.phase >= 0.0f && oscillatorOn) {
            const float u = (2.0f * osc.phase - 1.0f) * (2.0f * osc.phase - 1.0f);
            const float l = oscillatorLevel;
            // 1 - (2p - 1)^4 is a flat-topped hump, zero at both phase ends, under the cube of the
            // level.
            o = (1.0f - u * u) * l * l * l * osc.polarity;
            osc.advance();
            oscillatorLevel += oscillatorStep;
            oscillatorOn = oscillatorLevel > 0.0f;
        } else if (osc.phase < 0.0f) {
            // A negative phase counts up by 1 per frame up to 0, so it delays the oscillator by
            // that many frames.
            osc.phase = std::min(osc.phase + 1.0f, 0.0f);
        }
        float v = 0.0f;
        if (noiseOn) {
            const float l = noiseLevel;
            const float e = l * l * l * l;
            // The cutoff falls from envelopeDepth + noiseFrequency toward noiseFrequency as e
            // decays; f = 2 × fc / sr, capped at 1.
            const double f = std::min((e * envelopeDepth + noiseFrequency) * twoOverRate, 1.0);
            noiseLevel += noiseStep;
            // The state-variable update runs high, then band, then low; low feeds back through
            // high on the next frame, so this order matters.
            high = noise.nextDouble() - low - damping * band;
            band += high * f;
            low += band * f;
            noiseOn = noiseLevel > 0.0f;
            v = static_cast<float>(normalisation * low * e);
        }
        // The mix is the dry oscillator, the noise-times-oscillator ring term and the plain noise.
        out[i] += oscillatorPart * o + ringAmount * v * o + v * noiseGain;
    }
}
