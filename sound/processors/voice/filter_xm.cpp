// FilterXM_c: parameters, derived values, note start and block processing.
#include "sound/processors/voice/filter_xm.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/voice/filter_smoothing.h"

namespace {

// One row per Param entry, in enum order, because recalculate indexes the rows by the enum.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    listRow("Type ", "", 1, 7, 4, 1, "LP12LP24HP12HP24BP12BP24FLAT"),
    numberRow("Cutoff", "", 25, 22000, 0, 22000, 4.0f),
    numberRow("Resonance", "", 0, 100, 0, 0),
    numberRow("Cut KeyF", "", 0, 100, 2, 0),
    numberRow("Slope", "", 0, 100, 2, 100, 4.0f),
};
static_assert(std::size(kRows) == FilterXM_c::kParameterCount);

// 22000 Hz gives f = 1, 25 Hz about 0.00114.
constexpr float kTopCutoff = 22000.0f;     // Hz: a ratio of 1
constexpr float kBaseScale = 0.14426950f;  // 1 / (10 ln 2)

}  // namespace

void FilterXM_c::bindVoice(PartEngine_i* engine, const float* cutoffInput,
                           const float* resonanceInput, const float* gainInput,
                           const float* panInput) {
    attachSynth(engine, nullptr);
    // Only stored. The cutoff array decides whether beginNote starts at full gain, and the gain
    // and pan arrays feed renderStereo; processAudio reads none of them.
    cutoffInput_ = cutoffInput;
    resonanceInput_ = resonanceInput;
    gainInput_ = gainInput;
    panInput_ = panInput;
    refresh();
}

void FilterXM_c::setSampleRate(float rate) {
    if (!(rate > 0.0f)) return;
    smoothing_ = smoothingForRate(rate);
    VariatorTone_c::setSampleRate(rate);
}

void FilterXM_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

float FilterXM_c::getModulationBase(int which) const {
    if (which == 0) return cutoffBase_;
    if (which == 1) return resonance_;
    return 0.0f;
}

void FilterXM_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    float f = row[kCutoff].getScaledValue() / kTopCutoff;
    resonance_ = row[kResonance].getScaledValue() * 0.01f;
    applyKeyTracking(&f, row[kCutKeyF].getScaledValue());
    // 1 + log2(f) / 10, taken before the cap: 11000 Hz gives 0.9 and 25 Hz about 0.02.
    cutoffBase_ = 1.0f + std::log(f) * kBaseScale;
    // Above 1 the one-pole stages overshoot, and past 2 they diverge: key
    // tracking stops at the cutoff's own top.
    cutoffRatio_ = f < 1.0f ? f : 1.0f;
    type_.store(row[kType].getValue(), std::memory_order_relaxed);
    slope_ = row[kSlope].getScaledValue();
}

void FilterXM_c::beginNote(int slot, Note_c n, bool keepState) {
    VariatorTone_c::beginNote(slot, n, keepState);
    // A fresh note clears the filter memory and starts the gain and pan states again.
    if (!keepState) {
        panState_ = 1.0f;
        gainState_ = 0.0f;
        memory_ = {};
    }
    // Without a cutoff array (as the drum synthesiser binds it) the gain state is 1 at every note
    // start, so the block coefficients carry full gain from the first sample.
    if (cutoffInput_ == nullptr) {
        gainState_ = 1.0f;
        panState_ = 1.0f;
    }
}

void FilterXM_c::validate() {
    VariatorTone_c::validate();
    // Unlike FilterSV3_c, no input array is required; only the base check and a rate above 22000
    // Hz.
    ready.store(ready.load() && sampleRate > kMinSampleRate);
}

void FilterXM_c::processAudio(int frames) {
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    // The kernel is picked each block from the atomic type, so a type change takes effect at the
    // next block; with no kernel the output gets nothing.
    const xm_filter::Kernel kernel = xm_filter::kernel(getType());
    float* in = nullptr;
    float* out = nullptr;
    if (kernel != nullptr && inputBus->getMonoReadPointer(&in, false, frames) &&
        outputBus->getMonoWritePointer(&out, false, frames)) {
        // Coefficients are rebuilt each block from the capped ratio, the resonance and the gain
        // state, and memory_ carries the stages across blocks.
        kernel(in, out, frames, memory_,
               xm_filter::coefficientsOf(cutoffRatio_, resonance_, gainState_));
    }
    outputBus->mixCentreIn();
}

void FilterXM_c::renderStereo(int frames) {
    // Pans using the stored gain and pan arrays, moving gainState_ and panState_.
    panToStereo(frames, gainInput_, panInput_, &gainState_, &panState_);
}
