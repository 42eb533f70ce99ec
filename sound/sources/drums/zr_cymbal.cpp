// ZRCymbal_c: parameters, note start, filter modulation and the frame loop.
#include "sound/sources/drums/zr_cymbal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "sound/processors/safe_limits.h"
#include "sound/sources/drums/mono_output.h"

namespace {

using P = ZRCymbal_c;

// Rows follow the Param enum order that getScaledValue reads by.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Num Osc", "", 3, 15, 0, 8),
    numberRow("Harm.Decay", "", 0, 99, 0, 70),
    numberRow("Release", "ms", 500, 100000, 1, 25000, 1.0f),
    numberRow("Env.Shape", "", 1, 5, 0, 3),
    numberRow("Cutoff", "", 2000, 6000, 0, 3500),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The table has 16 entries, but kTopOscillator caps the count at 15, so index 15 is never used.
constexpr int32_t kPrimes[P::kMaxOscillators] = {2,  3,  5,  7,  11, 13, 17, 19,
                                                 23, 29, 31, 37, 41, 43, 47, 53};
constexpr float kPi = 3.14159265f;
// Cutoffs stay below a quarter of the rate, and under modulation between 2000 and 6000 Hz.
constexpr float kCutoffShare = 0.249f;
constexpr float kLowestCutoff = 2000.0f;
constexpr float kHighestCutoff = 6000.0f;
constexpr float kSilent = 0.00001f;
constexpr double kQuiet = 0.00001;  // the envelope's end, compared in double
constexpr int kTopOscillator = 15;

}  // namespace

ZRCymbal_c::ZRCymbal_c() : Generator_c(true) {}

void ZRCymbal_c::setPitchModSource(const float* source) {
    // A null pointer keeps the earlier source.
    if (source != nullptr) pitchModSource = source;
}

void ZRCymbal_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void ZRCymbal_c::setCutoff(float hz) {
    coefficient = 2.0f * std::sin(kPi * hz / sampleRate);
    const float g2 = coefficient * coefficient;
    // A 3500 Hz cutoff at 44100 Hz gives a coefficient of 0.4934, and g^4 × 10 gives about 0.593.
    outputGain = g2 * g2 * 10.0f;
}

void ZRCymbal_c::beginNote(int slot, Note_c n, bool keepState) {
    Generator_c::beginNote(slot, n, keepState);
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    const float sr = sampleRate;
    tickCounter = 0;
    oscillatorCount =
        std::clamp(static_cast<int>(row[kNumOsc].getScaledValue()), 0, kTopOscillator);
    firstLive = 0;
    shapedEnvelope = 1.0f;
    active = true;
    const float release = row[kRelease].getScaledValue();
    // A 2500 ms release at 44100 Hz makes the envelope fall by 1/110250 per frame.
    envelopeStep = 1000.0f / (release * sr);
    for (int i = 0; i < oscillatorCount; ++i) {
        sign[i] = (i % 2 == 0) ? 1.0f : -1.0f;
        amplitude[i] = 1.0f;
        // Oscillator 0 flips every 2 frames, so its period is 4 frames; oscillator k flips every
        // kPrimes[k] frames.
        halfPeriod[i] = countdown[i] = kPrimes[i];
    }
    // Each higher oscillator fades at half the speed of the one below; the
    // last never fades by itself.
    decayStep[0] = (1.0f - (row[kHarmDecay].getScaledValue() + 1.0f) * 0.01f) *
                   (2500.0f / release) * (1.0f / sr) * 44100.0f * 0.0002f;
    // With Harm.Decay 70, a 2500 ms release and 44100 Hz, decayStep[0] is 0.29 × 0.0002 =
    // 0.000058, silent after about 17240 frames; each next one halves.
    for (int i = 1; i < oscillatorCount - 1; ++i) decayStep[i] = decayStep[i - 1] * 0.5f;
    if (oscillatorCount > 0) decayStep[oscillatorCount - 1] = 0.0f;
    envelope = 1.0f;
    setCutoff(std::min(row[kCutoff].getScaledValue(), kCutoffShare * sr));
    // The filter is cleared on every note, whatever keepState says.
    l1 = l2 = l3 = 0.0f;
}

void ZRCymbal_c::modulate() {
    if (currentRow == nullptr || pitchModSource == nullptr) return;
    const float x = *pitchModSource;
    // A source value of 0.25 doubles the row's cutoff; the result is then bounded through
    // limitOrLow and the quarter-rate share.
    float hz = std::pow(2.0f, 4.0f * x) * currentRow[kCutoff].getScaledValue();
    hz = limitOrLow(hz, kLowestCutoff, kHighestCutoff);
    setCutoff(std::min(hz, kCutoffShare * sampleRate));
}

bool ZRCymbal_c::render(int frames) {
    // It reports finished straight away when idle.
    if (!active) return true;
    drum::renderMono(*this, frames, [this](float* out, int n) { renderFrames(out, n); });
    return !active;
}

void ZRCymbal_c::renderFrames(float* out, int frames) {
    const float g = coefficient;
    for (int i = 0; i < frames && active; ++i) {
        // The shape is read from the row as it is now, every 8 frames.
        if ((tickCounter++ & 7u) == 0 && currentRow != nullptr) {
            shapedEnvelope = std::pow(envelope, currentRow[kEnvShape].getScaledValue());
        }
        float sum = 0.0f;
        // Lower oscillators fade faster, so the scan starts past the last one found silent.
        for (int k = firstLive; k < oscillatorCount; ++k) {
            if (--countdown[k] <= 0) {
                countdown[k] = halfPeriod[k];
                sign[k] = -sign[k];
            }
            const float a = amplitude[k];
            amplitude[k] -= decayStep[k];
            sum += a * sign[k];
            if (amplitude[k] < kSilent) firstLive = k + 1;
        }
        // The frame that ends the note still outputs; the loop condition stops the frames after
        // it.
        if (static_cast<double>(envelope) >= kQuiet) {
            envelope -= envelopeStep;
        } else {
            active = false;
        }
        // Each stage subtracts a one-pole low-pass from its input, giving three high-passes in
        // series.
        l1 += (sum - l1) * g;
        const float h1 = sum - l1;
        l2 += (h1 - l2) * g;
        const float h2 = h1 - l2;
        l3 += (h2 - l3) * g;
        const float h3 = h2 - l3;
        out[i] += h3 * outputGain * shapedEnvelope;
    }
}
