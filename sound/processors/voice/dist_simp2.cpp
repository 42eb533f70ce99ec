// DistSimp2_c: the curve and its mono and stereo kernels, in place or adding.
#include "sound/processors/voice/dist_simp2.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/safe_limits.h"

namespace {

// One row per Param entry, in enum order, because currentRow[kIntense] and the other lookups index
// these rows by the enum; the static_assert below catches a wrong count but not a reordering.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Intense", "%", 0, 100, 2, 0),
    listRow("Type ", "", 0, 2, 6, 0, "Hard  Soft  Modula"),
};
static_assert(std::size(kRows) == DistSimp2_c::kParameterCount);

// The float curve, used when input and output are the same samples, so each sample is replaced
// rather than added to itself.
void shapeInPlace(float* samples, int frames, float b) {
    for (int i = 0; i < frames; ++i) samples[i] = DistSimp2_c::shapeSample(samples[i], b);
}

// The curve in double precision, added into another buffer.
void shapeAdding(const float* in, float* out, int frames, float b) {
    const double bd = b;
    for (int i = 0; i < frames; ++i) {
        const double x = in[i];
        // With b at most 1 (strengthOf limits it), the denominator |x| + 1.001 - b stays at least
        // 0.001. For example, b = 1 and x = 0.5 gives (1 / 0.501) * 0.5 ≈ 0.998, and b = 0 gives x
        // unchanged.
        out[i] += static_cast<float>((bd / (std::fabs(x) + 1.001 - bd) + 1.0 - bd) * x);
    }
}

}  // namespace

float DistSimp2_c::strengthOf(float intensity) {
    // The intensity is limited before the root, so modulation cannot push b past 0..1; an
    // intensity of 0.25 gives b = 0.5.
    return std::sqrt(limitOrLow(intensity, 0.0f, 1.0f));
}

void DistSimp2_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

float DistSimp2_c::getModulationBase(int which) const {
    if (currentRow == nullptr || which != 0) return 0.0f;
    return currentRow[kIntense].getScaledValue();
}

void DistSimp2_c::shapeBlock(int frames) {
    if (inputBus == nullptr || outputBus == nullptr || currentRow == nullptr || frames <= 0) {
        return;
    }
    // A bus nothing was written to in this block is left as it is, and the output gets nothing.
    if (!inputBus->carriesSignal()) return;
    // "Intense" as scaled 0..1 plus the first modulation input, so 0.5 + 0.2 gives b = sqrt(0.7) ≈
    // 0.84.
    const float b = strengthOf(currentRow[kIntense].getScaledValue() + modulationInputs[0]);
    const InBuffer2_c::Content content = inputBus->getContent();
    if (content == InBuffer2_c::Content::Mono) {
        shapeMono(frames, b);
    } else if (content == InBuffer2_c::Content::Stereo) {
        shapeStereo(frames, b);
    }
}

void DistSimp2_c::shapeMono(int frames, float b) {
    float* in = nullptr;
    float* out = nullptr;
    if (inputBus->getMonoReadPointer(&in, false, frames) &&
        outputBus->getMonoWritePointer(&out, false, frames)) {
        // Shared buffers are shaped in place; adding the shaped signal onto its own input would
        // double it.
        if (in == out) {
            shapeInPlace(out, frames, b);
        } else {
            shapeAdding(in, out, frames, b);
        }
    }
    outputBus->mixCentreIn();
}

void DistSimp2_c::shapeStereo(int frames, float b) {
    float* inL = nullptr;
    float* inR = nullptr;
    float* outL = nullptr;
    float* outR = nullptr;
    if (inputBus->getStereoReadPointers(&inL, &inR, frames) &&
        outputBus->getStereoWritePointers(&outL, &outR, frames)) {
        if (inL == outL && inR == outR) {
            shapeInPlace(outL, frames, b);
            shapeInPlace(outR, frames, b);
        } else {
            shapeAdding(inL, outL, frames, b);
            shapeAdding(inR, outR, frames, b);
        }
    }
    outputBus->mixCentresIn();
}
