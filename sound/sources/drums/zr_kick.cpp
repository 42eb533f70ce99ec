// ZRKick_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/zr_kick.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = ZRKick_c;

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    listRow("Waveform", "", 0, 1, 4, 0, "SineTri "),
    numberRow("Wave shape", "", 0, 999, 0, 0, 2.0f),
    numberRow("Base freq.", "Hz", 20, 120, 0, 20, 2.0f),
    numberRow("P-Env depth", "", 0, 96, 0, 64),
    numberRow("P-Env decay", "ms", 1, 999, 0, 300, 1.0f),
    numberRow("P-Env shape", "", 1, 32, 0, 16),
    numberRow("A-Env attack", "ms", 0, 99, 1, 0),
    numberRow("A-Env decay", "ms", 15, 999, 0, 300, 1.0f),
    decibelRow("N-Volume", -60, 12, -301, true),
    numberRow("N-Flt.Cutoff", "Hz", 40, 20000, 0, 20000, 4.0f),
    numberRow("N-Env decay", "ms", 15, 999, 0, 400, 1.0f),
    numberRow("Body delay", "ms", 0, 100, 1, 0, 2.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The kick's sweep ratio is a semitone power in double.
constexpr double kSemitone = 1.0594630943592953;

}  // namespace

ZRKick_c::ZRKick_c() : ADrumBase_c(&noiseStep, &noiseLevel, nullptr, nullptr) {
    setSecondFade(&amplitude.decayStep, &amplitude.level);
}

void ZRKick_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void ZRKick_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    // A Waveform value of 0 selects the parabola; any other value selects the triangle.
    sine = currentRow[kWaveform].getValue() == 0;
    osc.phase = drum::bodyDelayStart(value(kBodyDelay), sr);
    osc.polarity = -1.0f;

    drive = drum::driveOf(value(kWaveShape));
    const float baseHz = value(kBaseFreq);
    // 50 Hz at 48 kHz gives 0.00208 per frame, since two wraps make one period.
    const float base = baseHz * 2.0f / sr;
    osc.increment = std::min(base, 1.0f);
    // The ratio is one semitone raised to the P-Env depth; a depth of 64 gives 2^(64/12), about
    // 40.3.
    const float ratio = static_cast<float>(std::pow(kSemitone, value(kPEnvDepth)));
    sweep.start(base, drum::limitedRatio(ratio, baseHz, sr),
                static_cast<int32_t>(value(kPEnvDecay) * 0.001f * sr), 1.0f / value(kPEnvShape));

    amplitude.start(value(kAEnvAttack), value(kAEnvDecay), sr);

    // If the N-Volume row reads as infinite, the noise is off for this note and its fields keep
    // their old values.
    noiseOn = !currentRow[kNVolume].isInfinite();
    if (noiseOn) {
        noiseGain = currentRow[kNVolume].getGain();
        noise.x = drum::kFixedNoiseSeed;
        noiseLevel = 1.0f;
        // A 400 ms decay at 48 kHz steps by -1/19200 per frame.
        noiseStep = -1000.0f / (sr * value(kNEnvDecay));
        lowpass = drum::sineCoefficient(value(kNFltCutoff), 0.49f * sr, sr);
        lowpassState = 0.0f;
    }
}

void ZRKick_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    // sweep.base compounds over calls, and the cutoff is recomputed from the row each time.
    sweep.base *= pitchFactor;
    lowpass =
        drum::sineCoefficient(pitchFactor * value(kNFltCutoff), 0.49f * sampleRate, sampleRate);
}

bool ZRKick_c::blockFinished() {
    // The kick ends once its amplitude envelope has ended and its noise is off.
    return amplitude.ended() && !noiseOn;
}

void ZRKick_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float x = 0.0f;
        // A negative phase is the body delay, counting up by one per frame.
        if (osc.phase >= 0.0f) {
            if (controlTick()) osc.increment = sweep.increment();
            if (!amplitude.ended()) {
                const float shape = sine ? drum::parabola(osc.phase) : drum::triangle(osc.phase);
                // Drive clips only the top of the wave at 1; the polarity then sets the sign.
                const float w = std::min(shape * drive, 1.0f) * osc.polarity;
                const bool attack = amplitude.advance() == drum::AttackDecay::kAttack;
                const float l = amplitude.level;
                const float fall = 1.0f - l;
                // The attack uses the squared level. The decay uses 1 - (1 - l)^3, so a level of
                // 0.5 gives 0.875.
                x = attack ? w * l * l : w * (1.0f - fall * fall * fall);
                // The sweep clock and the phase stop once the amplitude envelope has ended.
                sweep.advanceTime();
                osc.advance();
            }
        } else {
            osc.phase = std::min(osc.phase + 1.0f, 0.0f);
        }
        if (noiseOn) {
            lowpassState += (noise.next() - lowpassState) * lowpass;
            noiseLevel += noiseStep;
            noiseOn = noiseLevel > 0.0f;
            // The noise is one-pole low-passed, then scaled by the cube of its level and by the
            // N-Volume gain.
            x += lowpassState * noiseLevel * noiseLevel * noiseLevel * noiseGain;
        }
        out[i] += x;
    }
}
