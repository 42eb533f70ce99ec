// ZRClaps_c: parameters, the clap rhythm, damping and the frame loop.
#include "sound/sources/drums/zr_claps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = ZRClaps_c;

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    // A count of claps that has always carried the unit "ms".
    numberRow("Claps", "ms", 2, 8, 0, 4),
    numberRow("Decays", "ms", 30, 500, 1, 100, 2.0f),
    numberRow("Gap Scaling", "%", 250, 4000, 1, 1000),
    numberRow("Release", "ms", 15, 1500, 0, 80, 2.0f),
    numberRow("Env.Shape", "", 1, 10, 0, 3),
    numberRow("Cutoff", "Hz", 200, 3000, 0, 900),
};
static_assert(std::size(kRows) == P::kParameterCount);

constexpr float kPi = 3.14159265f;
// The cutoff stays below a quarter of the rate, and 8000 Hz under modulation.
constexpr float kCutoffShare = 0.249f;
constexpr float kTopModulatedCutoff = 8000.0f;
// An envelope at or below this makes no noise.
constexpr double kQuiet = 0.00001;

}  // namespace

ZRClaps_c::ZRClaps_c() : ADrumBase_c(nullptr, nullptr, nullptr, nullptr) {}

void ZRClaps_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void ZRClaps_c::setCutoff(float hz) {
    g = 2.0f * std::sin(kPi * hz / sampleRate);
}

void ZRClaps_c::beginNote(int slot, Note_c n, bool keepState) {
    ADrumBase_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    const double sr = sampleRate;
    noise.x = drum::kFixedNoiseSeed;
    envelope = 1.0f;
    shapedEnvelope = 1.0f;
    setCutoff(std::min(value(kCutoff), kCutoffShare * sampleRate));
    s1 = s2 = s3 = s4 = s5 = 0.0f;

    clapCount = std::clamp(static_cast<int>(value(kClaps)), 1, kMaxClaps);
    const int last = clapCount - 1;
    // Only the claps before the release take a gap from the pattern, so eight
    // claps read no further than its seventh entry.
    for (int i = 0; i < last; ++i) {
        decayStep[i] = 1000.0f / (sampleRate * value(kDecays));
        gap[i] = static_cast<int32_t>(sr * value(kGapScaling) * 0.00001 * kPattern[i]);
    }
    const float release = value(kRelease);
    gap[last] = static_cast<int32_t>(release * sr * 0.001);
    decayStep[last] = 1000.0f / (release * sampleRate);
    clapIndex = 0;
    countdown = gap[0];
}

void ZRClaps_c::modulate() {
    ADrumBase_c::modulate();
    if (currentRow == nullptr) return;
    setCutoff(
        std::min({pitchFactor * value(kCutoff), kTopModulatedCutoff, kCutoffShare * sampleRate}));
}

void ZRClaps_c::damp() {
    if (!active) return;
    clapIndex = clapCount - 1;
    decayStep[clapIndex] = envelope * kDampRate / sampleRate;
}

bool ZRClaps_c::blockFinished() {
    return !active;
}

void ZRClaps_c::renderFrames(float* out, int frames) {
    const float level = (1.0f - g) * (1.0f - g) * 16.0f + 0.25f;
    for (int i = 0; i < frames && active; ++i) {
        // The shape is read from the row as it is now, every 8 frames.
        if (controlTick() && currentRow != nullptr) {
            shapedEnvelope = std::pow(envelope, value(kEnvShape));
        }
        float x = 0.0f;
        if (static_cast<double>(envelope) > kQuiet) {
            const float h1 = noise.next() - s1;
            s1 += g * h1;
            const float h2 = h1 - s2;
            s2 += g * h2;
            const float h3 = h2 - s3;
            s3 += g * h3;
            s4 += (h3 - s4) * g;
            s5 += (s4 - s5) * g;
            envelope -= decayStep[clapIndex];
            x = level * s5 * shapedEnvelope;
        }
        if (--countdown <= 0) {
            envelope = 1.0f;
            if (++clapIndex >= clapCount) {
                active = false;
            } else {
                countdown = gap[clapIndex];
            }
        }
        out[i] += x;
    }
}
