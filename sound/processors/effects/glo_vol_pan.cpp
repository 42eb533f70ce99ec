// GloVolPan_c: gains from level, scale and pan; the stereo and folded kernels.
#include "sound/processors/effects/glo_vol_pan.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/safe_limits.h"

namespace {

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    decibelRow("Level", -60, 6, 0, true),
    panRow("Pan"),
};
static_assert(std::size(kRows) == GloVolPan_c::kParameterCount);

// Bounds for the pan gain handed to limitOrLow, before the level multiplies it.
constexpr float kMinSideGain = 0.00001f;
constexpr float kMaxSideGain = 1.99999f;

void addScaled(const float* in, float* out, int frames, float gain) {
    for (int i = 0; i < frames; ++i) out[i] += gain * in[i];
}

float sideGain(double g, float level) {
    return limitOrLow(static_cast<float>(g), kMinSideGain, kMaxSideGain) * level;
}

void foldStereo(const float* inL, const float* inR, float* out, int frames, float gainL,
                float gainR) {
    for (int i = 0; i < frames; ++i) out[i] += gainL * inL[i] + gainR * inR[i];
}

}  // namespace

void GloVolPan_c::setLevelScale(float factor) {
    levelScale_.store(factor, std::memory_order_relaxed);
    // A part that is not ready keeps the factor, and it is used at the next recalculation.
    if (isReady()) recalculate(kParameterChanged, -1, -1);
}

void GloVolPan_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void GloVolPan_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    const float level = row[kLevel].getGain() * getLevelScale();
    // Written as a negated comparison so a level that is not a number also mutes.
    muted_.store(!(level >= kMuteLevel), std::memory_order_relaxed);
    // Pan -1..1 becomes b 0..1. Centre b = 0.5 gives 1.4 × 0.707, about 0.99, on each side; b = 1
    // gives 1.4 right, and the left gain is bounded from 0 before the level. The squares always
    // sum to 1.96.
    const double b = (row[kPan].getScaledValue() + 1.0f) * 0.5f;
    rightGain_.store(sideGain(1.4 * std::sqrt(b), level), std::memory_order_relaxed);
    leftGain_.store(sideGain(1.4 * std::sqrt(1.0 - b), level), std::memory_order_relaxed);
}

void GloVolPan_c::validate() {
    // The base's verdict first; this only narrows it.
    VariatorInst_c::validate();
    ready.store(ready.load() && currentRow != nullptr && outputBus != nullptr &&
                inputBus != nullptr);
}

void GloVolPan_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || isMuted() || frames <= 0) return;
    // Written in this block counts, not loudness: a quiet tail still passes.
    if (inputBus == nullptr || outputBus == nullptr || !inputBus->carriesSignal()) return;
    const float gainL = getLeftGain();
    const float gainR = getRightGain();
    float* inL = nullptr;
    float* inR = nullptr;
    // Fewer than two output channels: the input is folded into one. Mono input takes the mean of
    // both gains (about 0.99 at centre); stereo input adds each side at half its gain.
    if (outputBus->getChannelCount() < 2) {
        float* out = nullptr;
        if (!outputBus->getMonoWritePointer(&out, false, frames)) return;
        if (inputBus->getContent() == InBuffer2_c::Content::Mono) {
            if (inputBus->getMonoReadPointer(&inL, false, frames)) {
                addScaled(inL, out, frames, (gainL + gainR) * 0.5f);
            }
        } else if (inputBus->getStereoReadPointers(&inL, &inR, frames)) {
            foldStereo(inL, inR, out, frames, gainL * 0.5f, gainR * 0.5f);
        }
        outputBus->mixCentreIn();
        return;
    }
    float* outL = nullptr;
    float* outR = nullptr;
    if (!outputBus->getStereoWritePointers(&outL, &outR, frames)) return;
    // If the stereo read fails nothing is added, yet the centres are still mixed in.
    if (inputBus->getStereoReadPointers(&inL, &inR, frames)) {
        addScaled(inL, outL, frames, gainL);
        addScaled(inR, outR, frames, gainR);
    }
    outputBus->mixCentresIn();
}
