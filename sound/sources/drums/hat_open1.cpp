// HatOpen1_c: the two variants' parameters, note start, filter modulation and
// the frame loop.
#include "sound/sources/drums/hat_open1.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"

namespace {

using P = HatOpen1_c;

constexpr ParameterRow kOpenRows[] = {
    numberRow("N-Flt.Cutoff", "Hz", 5500, 22000, 0, 14000),
    numberRow("N-Env decay", "ms", 150, 1200, 0, 400),
    numberRow("N-Flt.Res.", "%", 20, 80, 0, 50),
    numberRow("N-Flt.Depth.", "%", -20, 20, 0, 0),
    numberRow("rel HP Cutoff", "%", 125, 990, 3, 300),
    numberRow("N-Env shape", "", 1, 5, 0, 3),
};
constexpr ParameterRow kClosedRows[] = {
    numberRow("N-Flt.Cutoff", "Hz", 5500, 22000, 0, 20000),
    numberRow("N-Env decay", "ms", 10, 110, 0, 40),
    numberRow("N-Flt.Res.", "%", 30, 90, 0, 60),
    numberRow("N-Flt.Depth.", "%", -20, 60, 0, 25),
    numberRow("rel HP Cutoff", "%", 125, 990, 3, 350),
    numberRow("N-Env shape", "", 1, 5, 0, 1),
};
static_assert(std::size(kOpenRows) == P::kParameterCount);
static_assert(std::size(kClosedRows) == P::kParameterCount);

constexpr uint32_t kOpenSeeds = 44444;
// The high-pass moves by g × coefficient of the way per frame, g at most 1.
constexpr float kStableHighpass = 1.99f;

}  // namespace

HatOpen1_c::HatOpen1_c() : ADrumBase_c(&levelStep, &level, nullptr, nullptr) {}

void HatOpen1_c::setVariant(bool isClosedHat, const float* source) {
    setPitchModSource(source);
    closed = isClosedHat;
}

void HatOpen1_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount),
                       closed ? kClosedRows : kOpenRows, kParameterCount);
}

void HatOpen1_c::setFilter(float cutoff) {
    const float sr = sampleRate;
    if (!(sr > kMinFilterRate)) return;
    const float top = 0.49f * sr;
    const float ratio = cutoff > top ? cutoff / top : 1.0f;
    filter.clear();
    filter.setCoefficients(drum::sineCoefficient(cutoff, top, sr), value(kNFltDepth));
    // The ratio lifts the high-pass as the cutoff passes the top. Pitch
    // modulation can push it far past the top; the high-pass then stops short
    // of the gain of 2 at which its state would grow without end.
    highpassCoefficient = std::min(ratio * value(kRelHpCutoff), kStableHighpass);
}

void HatOpen1_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    noise.x =
        closed ? drum::kFixedNoiseSeed : static_cast<uint32_t>(OsLib_c::random()) % kOpenSeeds;
    level = 1.0f;
    levelStep = -1.0f / (value(kNEnvDecay) * 0.001f * sampleRate);
    filter.resonance = static_cast<float>(0.95 * std::sqrt(value(kNFltRes) * 0.01));
    setFilter(value(kNFltCutoff));
    power = static_cast<int32_t>(value(kNEnvShape));
}

void HatOpen1_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow != nullptr) setFilter(value(kNFltCutoff) * pitchFactor);
}

bool HatOpen1_c::blockFinished() {
    return !active;
}

void HatOpen1_c::renderFrames(float* out, int frames) {
    for (int i = 0; i < frames && active; ++i) {
        level += levelStep;
        const float n = noise.next();
        float e = 1.0f;
        for (int k = 0; k < power; ++k) e *= level;
        const float g = filter.coefficient(e);
        const float z = filter.run(n, g);
        filter.highpass += g * highpassCoefficient * z;
        if (level < 0.0f) {
            level = 0.0f;
            levelStep = 0.0f;
            active = false;
        }
        out[i] += z * e;
    }
}
