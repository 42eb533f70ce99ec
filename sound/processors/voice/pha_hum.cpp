// PhaHum_c: note starts, and the network run on the bus's mono or stereo content.
#include "sound/processors/voice/pha_hum.h"

#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/system/os_lib.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

// Defines PhaHum_c's parameter rows, starts its notes and runs its phase network in place on the
// output bus. beginNote reads Strength from currentRow, so defineParameters must have set that row
// first. It then sets a negative mix amount and draws a new random corner. processAudio applies
// the network to the bus's mono or stereo content and skips the block when the amount is too
// small.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Strength", "%", 0, 100, 2, 10),
};
// Keeps the table in step with the Param enum, which indexes currentRow.
static_assert(std::size(kRows) == PhaHum_c::kParameterCount);

}  // namespace

void PhaHum_c::defineParameters(ParaSet_c** shared, int programs) {
    // Read before the set is obtained, so only the call that finds *shared empty takes slot 0.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void PhaHum_c::clearState() {
    network_.clear();
}

void PhaHum_c::beginNote(int slot, Note_c n, bool keepState) {
    VariatorInst_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    if (!keepState) clearState();
    const float strength = currentRow[kStrength].getScaledValue();
    // Negative, so the network is subtracted. Zero strength gives 0, which lies above kMinAmount
    // and is skipped.
    amount_ = strength * -0.5f;
    network_.setCoefficient(cornerOf(OsLib_c::randomBipolar(), strength, getTwoSamplePeriods()));
}

void PhaHum_c::processAudio(int frames) {
    BusyScope busy(*this);
    // The negated test also skips a NaN amount.
    if (!(amount_ <= kMinAmount) || inputBus == nullptr || outputBus == nullptr || frames <= 0) {
        return;
    }
    const InBuffer2_c::Content content = inputBus->getContent();
    if (content == InBuffer2_c::Content::Mono) {
        float* samples = nullptr;
        if (outputBus->getMonoWritePointer(&samples, false, frames)) {
            network_.runMono(samples, frames, amount_);
        }
        outputBus->mixCentreIn();
    } else if (content == InBuffer2_c::Content::Stereo) {
        float* left = nullptr;
        float* right = nullptr;
        if (outputBus->getStereoWritePointers(&left, &right, frames)) {
            network_.runStereo(left, right, frames, amount_);
        }
        outputBus->mixCentresIn();
    }
}
