// Crush_c: the quantiser and its in-place mono and stereo kernels.
#include "sound/processors/voice/crush.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/safe_limits.h"

namespace {

// One row per parameter; the static_assert keeps the table the same size as kParameterCount.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Resolution", "bit", 100, Crush_c::kMaxResolution, 2, Crush_c::kMaxResolution, 2.0f,
              true),
};
static_assert(std::size(kRows) == Crush_c::kParameterCount);

constexpr int kMinBits = 1;
constexpr int kMaxBits = 16;
// Samples are limited before their quantiser position becomes an integer: far
// beyond any signal, yet (limit + 1) * 32767.5 stays well inside the integer range.
constexpr float kSampleLimit = 30000.0f;

// Scale is half the level count, and factor maps a quantiser step back to signal units; for 2
// bits, 3 levels give scale 1.5 and factor 0.666.
Crush_c::Steps stepsOfLevels(int levels) {
    const float scale = static_cast<float>(levels) * 0.5f;
    return {levels, scale, 0.999f / scale};
}

}  // namespace

Crush_c::Steps Crush_c::stepsOf(float bits) {
    // Bits are limited to 1..16 first, with a value that is not a number going to 1; 2^bits is
    // rounded, and one less gives the level count.
    const float b = limitOrLow(bits, float{kMinBits}, float{kMaxBits});
    return stepsOfLevels(static_cast<int>(std::exp2(b) + 0.5f) - 1);
}

Crush_c::Steps Crush_c::stepsOfPrecise(double bits) {
    const double b = limitOrLow(bits, double{kMinBits}, double{kMaxBits});
    return stepsOfLevels(static_cast<int>(std::exp2(b) + 0.5) - 1);
}

float Crush_c::crushSample(float x, const Steps& steps) {
    // Traced with 3 levels: x = 0 gives position 2.0, truncated to 2, so 2 × 0.666 − 0.998 =
    // 0.334; x = 1 gives 3.5, then 3, so 1.0; x = −1 gives 0.5, then 0, so −0.998.
    const float limited = limitOrLow(x, -kSampleLimit, kSampleLimit);
    const float position = (limited + 1.0f) * steps.scale + 0.5f;
    return static_cast<float>(static_cast<int>(position)) * steps.factor - 0.998f;
}

void Crush_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

float Crush_c::getModulationBase(int which) const {
    if (currentRow == nullptr || which != 0) return 0.0f;
    return currentRow[kResolution].getNormalized();
}

// Resolution times (1 + m)², in double precision; the stereo path uses it, while the mono path
// forms the same product in float.
double Crush_c::modulatedBits() const {
    const double m = modulationInputs[0];
    return currentRow[kResolution].getScaledValue() * (1.0 + m) * (1.0 + m);
}

void Crush_c::processAudio(int frames) {
    BusyScope busy(*this);
    // Nothing is processed without a bus, a row or a positive frame count; content other than
    // stereo or mono is left as it is.
    if (outputBus == nullptr || currentRow == nullptr || frames <= 0) return;
    const InBuffer2_c::Content content = outputBus->getContent();
    if (content == InBuffer2_c::Content::Stereo) {
        const Steps steps = stepsOfPrecise(modulatedBits());
        float* left = nullptr;
        float* right = nullptr;
        if (outputBus->getStereoWritePointers(&left, &right, frames)) {
            for (int i = 0; i < frames; ++i) {
                left[i] = crushSample(left[i], steps);
                right[i] = crushSample(right[i], steps);
            }
        }
        outputBus->mixCentresIn();
    } else if (content == InBuffer2_c::Content::Mono) {
        const float m = modulationInputs[0];
        const Steps steps =
            stepsOf(currentRow[kResolution].getScaledValue() * (1.0f + m) * (1.0f + m));
        float* samples = nullptr;
        if (outputBus->getMonoWritePointer(&samples, false, frames)) {
            for (int i = 0; i < frames; ++i) samples[i] = crushSample(samples[i], steps);
        }
        outputBus->mixCentreIn();
    }
}
