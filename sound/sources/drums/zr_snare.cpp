// ZRSnare_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/zr_snare.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = ZRSnare_c;

// One row per Param constant, in the enum's order, since rows are read by those constants; the
// assert below checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    decibelRow("O-Volume", -40, 20, 0, true),
    numberRow("Wave shape", "", 0, 999, 0, 0, 2.0f),
    numberRow("Base freq.", "Hz", 100, 300, 0, 130, 2.0f),
    numberRow("P-Env depth", "", 0, 64, 0, 40),
    numberRow("A-Env attack", "ms", 0, 99, 1, 0),
    numberRow("A-Env decay", "ms", 15, 999, 0, 80, 1.0f),
    numberRow("N-Flt.Cutoff", "Hz", 80, 20000, 0, 11000, 4.0f),
    numberRow("N-Env decay", "ms", 15, 999, 0, 150, 1.0f),
    numberRow("N-Flt.Res.", "%", 0, 100, 0, 0, 5.0f),
    numberRow("N-Flt.Depth.", "%", -100, 100, 0, 0),
    numberRow("N-Flt.HPF", "%", 0, 200, 0, 0, 2.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The snare's sweep always has this shape: a fast fall.
constexpr float kSweepPower = 0.05f;
// The oscillator's sweep lasts 10 ms less than its decay.
constexpr float kSweepShorterMs = 10.0f;

}  // namespace

// Gives the base pointers to the noise envelope's step and level and, through setSecondFade, to
// the amplitude's decay step and level.
ZRSnare_c::ZRSnare_c() : ADrumBase_c(&noiseStep, &noiseLevel, nullptr, nullptr) {
    setSecondFade(&amplitude.decayStep, &amplitude.level);
}

void ZRSnare_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void ZRSnare_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    noiseTrim = 1.0f;
    // An infinite O-Volume leaves the oscillator off for the note. A gain above 1 is held at 1 and
    // lowers the noise instead: a gain of 2 gives a trim of 0.8, and a gain of 10 or more gives 0.
    oscillatorOn = !currentRow[kOVolume].isInfinite();
    if (oscillatorOn) {
        oscillatorGain = currentRow[kOVolume].getGain();
        if (oscillatorGain > 1.0f) {
            noiseTrim = std::clamp(1.0f - 0.1f * oscillatorGain, 0.0f, 1.0f);
            oscillatorGain = 1.0f;
        }
        osc.phase = 0.0f;
        osc.polarity = -1.0f;
        drive = drum::driveOf(value(kWaveShape));
        const float baseHz = value(kBaseFreq);
        // 130 Hz at 48000 Hz gives 0.00542 per frame, and an 80 ms decay gives a sweep of 70 × 48
        // = 3360 frames.
        const float base = baseHz * 2.0f / sr;
        osc.increment = std::min(base, 1.0f);
        const float decay = value(kAEnvDecay);
        sweep.start(base, drum::sweepRatio(value(kPEnvDepth), baseHz, sr),
                    static_cast<int32_t>((decay - kSweepShorterMs) * sr * 0.001f), kSweepPower);
        amplitude.start(value(kAEnvAttack), decay, sr);
    }

    noiseOn = true;
    noise.x = drum::kFixedNoiseSeed;
    noiseLevel = 1.0f;
    // A decay of 150 ms at 48000 Hz steps the level from 1 to 0 by -1/7200 a frame.
    noiseStep = -1000.0f / (sr * value(kNEnvDecay));
    filter.clear();
    filter.resonance = 0.95f * static_cast<float>(std::sqrt(value(kNFltRes) * 0.01f));
    setFilterCutoff(value(kNFltCutoff));
    // A cutoff of 11000 Hz and an HPF of 100 at 48000 Hz give 0.458; an HPF of 0 is raised to
    // 0.0004.
    const float hpf = (1.0f / sr) * value(kNFltHpf) * value(kNFltCutoff) * 0.02f;
    highpassCoefficient = std::clamp(hpf, 0.0004f, 0.999f);
}

// beginNote and modulate both come here, so the coefficient and the N-Flt.Depth value are always
// set the same way.
void ZRSnare_c::setFilterCutoff(float hz) {
    const float s = drum::sineCoefficient(hz, 0.49f * sampleRate, sampleRate);
    filter.setCoefficients(s, value(kNFltDepth));
}

// The sweep's current base is scaled by pitchFactor, while the cutoff is recomputed from the row's
// value each time.
void ZRSnare_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    sweep.base *= pitchFactor;
    setFilterCutoff(pitchFactor * value(kNFltCutoff));
}

bool ZRSnare_c::blockFinished() {
    return !oscillatorOn && !noiseOn;
}

void ZRSnare_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float x = 0.0f;
        // controlTick() is tested first, so it runs on every frame even when the oscillator is
        // off.
        if (controlTick() && oscillatorOn) osc.increment = sweep.increment();
        if (oscillatorOn) {
            const float w = std::min(drum::parabola(osc.phase) * drive, 1.0f) * osc.polarity;
            // The level is squared during the attack and cubed during the decay.
            const bool attack = amplitude.advance() == drum::AttackDecay::kAttack;
            const float l = amplitude.level;
            x = (attack ? w * l * l : w * l * l * l) * oscillatorGain;
            oscillatorOn = !amplitude.ended();
            sweep.advanceTime();
            osc.advance();
        }
        if (noiseOn) {
            noiseLevel += noiseStep;
            const float n = noise.next();
            // The cubed level scales the output and also sets the filter coefficient, so the
            // cutoff falls with the envelope.
            const float e = noiseLevel * noiseLevel * noiseLevel;
            const float z = filter.run(n, filter.coefficient(e));
            filter.highpass += z * highpassCoefficient;
            noiseOn = noiseLevel > 0.0f;
            x += z * e * 0.707f * noiseTrim;
        }
        out[i] += x;
    }
}
