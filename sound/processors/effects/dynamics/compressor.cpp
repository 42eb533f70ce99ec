// Compressor_c: parameters, the gain curve and its modulation, and the mono and
// stereo kernels with their shared peak detector.
#include "sound/processors/effects/dynamics/compressor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/feedback_guard.h"

namespace {

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Ratio", ":1", 100, 1000, 2, 100, 4.0f),
    numberRow("Threshold", "dB", -240, 0, 1, -150),
    numberRow("Release", "s", 1, 4000, 3, 500, 4.0f),
    numberRow("Attack", "s", 1, 4000, 4, 500, 4.0f),
    decibelRow("Out Vol.", -30, 0, -6 * 5, true),
};
static_assert(std::size(kRows) == Compressor_c::kParameterCount);

// The detector after a sample's attack step towards level.
inline float attackTowards(float e, float level, float attack) {
    return level > e ? e + (level - e) * attack : e;
}

// The gain for detector level e: above the threshold the curve, below it the
// make-up gain. With the make-up offset that keeps full scale at full scale
// the curve's output level in dB is the input's divided by the ratio, so its
// gain is e^(1/ratio) / e: one power per sample, no logarithm or dB.
inline float gainFor(float e, const Compressor_c::Curve& c, float outputGain) {
    if (!(e >= c.linearThreshold)) return c.makeup;
    return std::pow(e, c.exponent) * outputGain;
}

}  // namespace

void Compressor_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

Compressor_c::Curve Compressor_c::curveFor(double ratio, double thresholdDb) const {
    Curve c;
    c.ratio = ratio;
    c.threshold = thresholdDb;
    c.offset = -((ratio - 1.0) / ratio) * thresholdDb;
    c.exponent = static_cast<float>(1.0 / ratio - 1.0);
    c.linearThreshold = std::pow(10.0, thresholdDb * 0.05);
    c.makeup = static_cast<float>(std::pow(10.0, c.offset * 0.05)) * outputGain;
    return c;
}

void Compressor_c::computeTimeConstants(const Parameter_c* row) {
    // At every rate: a detector left without them would stay at 0 and give
    // every sample the whole make-up gain.
    if (!(sampleRate > 0.0f) || row == nullptr) return;
    attack = std::min(safeDivide(1.0f / sampleRate, row[kAttack].getScaledValue()), 0.5f);
    // The detector falls by 100 dB in "Release" seconds.
    release = static_cast<float>(std::pow(
        0.00001, 1.0 / (row[kRelease].getScaledValue() * static_cast<double>(sampleRate))));
}

void Compressor_c::keepDetector(float e) {
    detector = e;
    feedback_guard::clearUnlessFinite(e, [this] { detector = kStartingDetector; });
}

void Compressor_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    computeTimeConstants(row);
    outputGain = row[kOutVolume].getGain();
    curve = curveFor(row[kRatio].getScaledValue(), row[kThreshold].getScaledValue());
}

void Compressor_c::beginNote(int slot, Note_c n, bool keepState) {
    Part_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    recalculate(kNoteStarted, slot, -1);
    if (keepState) return;
    detector = 0.5f;
    computeTimeConstants(getProgramParameters(slot));
}

void Compressor_c::modulate() {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    const float ratio =
        std::clamp(4.0f * modulationInputs[0] + row[kRatio].getScaledValue(), 1.0f, kMaxRatio);
    curve = curveFor(ratio, row[kThreshold].getScaledValue());
}

void Compressor_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    float* inL = nullptr;
    float* inR = nullptr;
    float* outL = nullptr;
    float* outR = nullptr;
    if (inputBus->getContent() == InBuffer2_c::Content::Stereo) {
        if (!inputBus->getStereoReadPointers(&inL, &inR, frames) ||
            !outputBus->getStereoWritePointers(&outL, &outR, frames)) {
            return;
        }
        compress<true>(inL, inR, outL, outR, frames);
        outputBus->mixCentresIn();
        return;
    }
    if (!inputBus->getMonoReadPointer(&inL, false, frames) ||
        !outputBus->getMonoWritePointer(&outL, false, frames)) {
        return;
    }
    compress<false>(inL, inL, outL, outL, frames);
    outputBus->mixCentreIn();
}

// The detector is a chain from sample to sample; the gain's power is a call
// that would make it wait on memory between samples. So each chunk follows
// the detector alone first, keeping its levels, then takes their gains.
template <bool kStereo>
void Compressor_c::compress(const float* inL, const float* inR, float* outL, float* outR,
                            int frames) {
    const Curve c = curve;
    const float rel = release;
    const float att = attack;
    const float outGain = outputGain;
    float e = detector;
    float levels[kChunkFrames];
    for (int start = 0; start < frames; start += kChunkFrames) {
        const int n = std::min(kChunkFrames, frames - start);
        const float* left = inL + start;
        const float* right = inR + start;
        for (int i = 0; i < n; ++i) {
            e = attackTowards(e * rel, std::fabs(left[i]), att);
            // One detector for both sides: one decay, then the left's attack, then the right's.
            if constexpr (kStereo) e = attackTowards(e, std::fabs(right[i]), att);
            levels[i] = e;
        }
        for (int i = 0; i < n; ++i) {
            const float g = gainFor(levels[i], c, outGain);
            outL[start + i] = g * left[i];
            if constexpr (kStereo) outR[start + i] = g * right[i];
        }
    }
    keepDetector(e);
}
