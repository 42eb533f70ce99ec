// PhaHum_c: note starts and the phase-shift network's mono and stereo kernels.
#include "sound/processors/voice/pha_hum.h"

#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Strength", "%", 0, 100, 2, 10),
};
static_assert(std::size(kRows) == PhaHum_c::kParameterCount);

// The three all-pass-like stages on one input; memories persist across blocks.
struct Network {
    float s1, s2, s3;
    float c;

    float stage(float& s, float u) const {
        const float t = u - s;
        s += c * t;
        return s - t;
    }
    float run(float u) { return stage(s3, stage(s2, stage(s1, u))); }
};

}  // namespace

void PhaHum_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void PhaHum_c::clearState() {
    memories_[0] = memories_[1] = memories_[2] = 0.0f;
}

void PhaHum_c::beginNote(int slot, Note_c n, bool keepState) {
    VariatorInst_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    if (!keepState) clearState();
    const float strength = currentRow[kStrength].getScaledValue();
    amount_ = strength * -0.5f;
    coefficient_ = cornerOf(OsLib_c::randomBipolar(), strength, getTwoSamplePeriods());
}

void PhaHum_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!(amount_ <= kMinAmount) || inputBus == nullptr || outputBus == nullptr || frames <= 0) {
        return;
    }
    Network net{memories_[0], memories_[1], memories_[2], coefficient_};
    const float amount = amount_;
    const InBuffer2_c::Content content = inputBus->getContent();
    if (content == InBuffer2_c::Content::Mono) {
        float* samples = nullptr;
        if (outputBus->getMonoWritePointer(&samples, false, frames)) {
            for (int i = 0; i < frames; ++i) samples[i] += net.run(0.5f * samples[i]) * amount;
        }
        outputBus->mixCentreIn();
    } else if (content == InBuffer2_c::Content::Stereo) {
        float* left = nullptr;
        float* right = nullptr;
        if (outputBus->getStereoWritePointers(&left, &right, frames)) {
            for (int i = 0; i < frames; ++i) {
                const float added = net.run((left[i] + right[i]) * 0.25f) * amount;
                left[i] += added;
                right[i] += added;
            }
        }
        outputBus->mixCentresIn();
    }
    memories_[0] = net.s1;
    memories_[1] = net.s2;
    memories_[2] = net.s3;
}
