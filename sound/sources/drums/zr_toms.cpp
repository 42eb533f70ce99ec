// ZRToms_c: parameters, note start, pitch modulation and the frame loop.
#include "sound/sources/drums/zr_toms.h"

#include <algorithm>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = ZRToms_c;

// One row per Param constant, in the enum's order; the assert below checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Wave shape", "", 0, 999, 0, 0, 2.0f),
    numberRow("Base freq.", "Hz", 50, 3000, 0, 86, 2.0f),
    numberRow("P-Env depth", "", 0, 64, 0, 32),
    numberRow("P-Env shape", "", 1, 32, 0, 20),
    numberRow("A-Env attack", "ms", 0, 99, 1, 3),
    numberRow("A-Env decay", "ms", 15, 999, 0, 500, 1.0f),
    decibelRow("N-Volume", -24, 12, 0, true),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The noise burst: a fixed 70 ms through low-passes at up to 2000 Hz.
constexpr float kNoiseDecayMs = 70.0f;
constexpr float kNoiseCutoffHz = 2000.0f;
// The oscillator's sweep ends this much before the amplitude decay does.
constexpr float kSweepShorterMs = 10.0f;

}  // namespace

// Gives the base the noise burst's step and level, and gives it the amplitude's decay step and
// level as the second fade.
ZRToms_c::ZRToms_c() : ADrumBase_c(&noiseStep, &noiseLevel, nullptr, nullptr) {
    setSecondFade(&amplitude.decayStep, &amplitude.level);
}

void ZRToms_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void ZRToms_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const float sr = sampleRate;
    osc.polarity = -1.0f;
    osc.phase = 0.0f;
    drive = drum::driveOf(value(kWaveShape));
    const float baseHz = value(kBaseFreq);
    const float base = baseHz * 2.0f / sr;
    osc.increment = std::min(base, 1.0f);
    const float decay = value(kAEnvDecay);
    // A P-Env shape of 20 gives a sweep power of 0.05 and a shape of 1 gives 1; a 500 ms decay
    // sweeps for 490 ms.
    sweep.start(base, drum::sweepRatio(value(kPEnvDepth), baseHz, sr),
                static_cast<int32_t>((decay - kSweepShorterMs) * sr * 0.001f),
                1.0f / value(kPEnvShape));
    amplitude.start(value(kAEnvAttack), decay, sr);

    // The noise state, including the three filter stages, is reset only when N-Volume is not
    // infinite; otherwise the burst stays off for the note.
    noiseOn = !currentRow[kNVolume].isInfinite();
    if (noiseOn) {
        noise.x = drum::kFixedNoiseSeed;
        noiseLevel = 1.0f;
        noiseGain = currentRow[kNVolume].getGain();
        // At 48000 Hz the burst falls from 1 to 0 in 3360 frames.
        noiseStep = -1000.0f / (sr * kNoiseDecayMs);
        lowpass = drum::sineCoefficient(kNoiseCutoffHz, 0.49f * sr, sr);
        s1 = s2 = s3 = 0.0f;
    }
}

void ZRToms_c::modulate() {
    ADrumBase_c::modulate();
    // Only the sweep follows pitch; the noise cutoff stays at 2000 Hz.
    if (currentRow != nullptr) sweep.base *= pitchFactor;
}

bool ZRToms_c::blockFinished() {
    // The oscillator has no on flag: it runs until the amplitude has ended.
    return amplitude.ended() && !noiseOn;
}

void ZRToms_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float x = 0.0f;
        // controlTick() runs on every frame; the sweep's increment is taken only when it returns
        // true.
        if (controlTick()) osc.increment = sweep.increment();
        if (!amplitude.ended()) {
            const float w = std::min(drum::parabola(osc.phase) * drive, 1.0f) * osc.polarity;
            const bool attack = amplitude.advance() == drum::AttackDecay::kAttack;
            const float l = amplitude.level;
            x = attack ? w * l * l : w * l * l * l;
            sweep.advanceTime();
            osc.advance();
        }
        if (noiseOn) {
            // The cutoff falls with the burst's level before this frame's step.
            const float g = noiseLevel * lowpass;
            noiseLevel += noiseStep;
            // Three one-pole low-passes in series, each with coefficient g.
            s1 += (noise.next() - s1) * g;
            s2 += (s1 - s2) * g;
            s3 += (s2 - s3) * g;
            noiseOn = noiseLevel > 0.0f;
            // The burst scales its output by the linear level, not by its cube.
            x += s3 * noiseLevel * noiseGain;
        }
        out[i] += x;
    }
}
