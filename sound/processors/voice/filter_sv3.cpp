// FilterSV3_c: parameters, derived values, note start and block processing.
#include "sound/processors/voice/filter_sv3.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/effects/control_rate.h"
#include "sound/processors/voice/filter_smoothing.h"

namespace {

// One row per Param entry, in enum order, because recalculate reads currentRow[kCutoff] and the
// others by the enum.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    listRow("Type ", "", 1, 8, 4, 1, "LP12LP24HP12HP24BP12BP24BR12BR24"),
    numberRow("Cutoff", "", 40, 20000, 0, 20000, 4.0f),
    numberRow("Resonance", "", 0, 100, 0, 0),
    numberRow("RoutBal", "", -100, 100, 2, 0),
    numberRow("Cut KeyF", "", 0, 100, 2, 0),
};
static_assert(std::size(kRows) == FilterSV3_c::kParameterCount);

// Hz to the ratio v: 20000 Hz gives 1, 40 Hz gives 0.002.
constexpr float kCutoffScale = 0.00005f;   // 1 / 20000 Hz
constexpr float kBaseScale = 0.18033688f;  // 1 / (8 ln 2)

}  // namespace

void FilterSV3_c::bindVoice(PartEngine_i* engine, const float* cutoffInput,
                            const float* resonanceInput, const float* gainInput,
                            const float* panInput) {
    attachSynth(engine, nullptr);
    modulation_.cutoff = cutoffInput;
    modulation_.resonance = resonanceInput;
    modulation_.gain = gainInput;
    panInput_ = panInput;
    // Only the cutoff array decides between static and modulated kernels; validate then requires
    // the resonance and gain arrays too.
    modulated_ = cutoffInput != nullptr;
    refresh();
}

void FilterSV3_c::setSampleRate(float rate) {
    // The negated test also turns away NaN, leaving the previous smoothing and rate in place.
    if (!(rate > 0.0f)) return;
    // At 44100 Hz this is 0.2; at 96000 Hz it is about 0.092.
    modulation_.smoothing = smoothingForRate(rate);
    VariatorTone_c::setSampleRate(rate);
}

void FilterSV3_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

float FilterSV3_c::getModulationBase(int which) const {
    if (which == 0) return cutoffBase_;
    if (which == 1) return resonance_;
    return 0.0f;
}

void FilterSV3_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    float v = row[kCutoff].getScaledValue() * kCutoffScale;
    applyKeyTracking(&v, row[kCutKeyF].getScaledValue());
    // 1 - ln(1/v) / (8 ln 2) equals 1 + log2(v) / 8, so 20000 Hz gives 1, 5000 Hz gives 0.75 and
    // 40 Hz gives about -0.12. It is taken before the ratio is capped.
    cutoffBase_ = 1.0f - std::log(1.0f / v) * kBaseScale;
    // Key tracking may push the ratio past the cutoff's own top, where the
    // static kernels would no longer be stable.
    cutoffRatio_ = v < 1.0f ? v : 1.0f;
    // "Resonance" 0..100 becomes 0..1.
    resonance_ = row[kResonance].getScaledValue() * 0.01f;
    // A relaxed atomic store, because recalculate may run off the audio thread while processAudio
    // reads the type to pick a kernel.
    type_.store(row[kType].getValue(), std::memory_order_relaxed);
}

void FilterSV3_c::beginNote(int slot, Note_c n, bool keepState) {
    VariatorTone_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    fresh_ = false;
    // A fresh note clears both channels' memories and starts the gain ramp from 0. fresh_ makes
    // the next block set the coefficient from the first cutoff value instead of the previous
    // note's.
    if (!keepState) {
        panState_ = 1.0f;
        memories_[0] = {};
        memories_[1] = {};
        modulation_.gainState = 0.0f;
        fresh_ = true;
    }
    if (!modulated_) {
        // A static filter plays at full gain and takes its resonance here.
        modulation_.gainState = 1.0f;
        panState_ = 1.0f;
        // A static filter reads its damping only here, so a resonance change is heard from the
        // next note on.
        damping_ = sv_filter::dampingOf(resonance_);
    }
}

void FilterSV3_c::validate() {
    VariatorTone_c::validate();
    // The pan array is not among the required inputs.
    const bool inputsBound =
        !modulated_ || (modulation_.cutoff != nullptr && modulation_.resonance != nullptr &&
                        modulation_.gain != nullptr);
    const bool ok = ready.load() && inputsBound && sampleRate > kMinSampleRate;
    ready.store(ok);
}

void FilterSV3_c::processAudio(int frames) {
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    if (takeRestart()) fresh_ = true;
    if (fresh_) {
        // The coefficient is set directly to the target of the block's first cutoff value, so a
        // new note starts on its own cutoff.
        if (modulated_) modulation_.coefficient = sv_filter::cutoffTarget(modulation_.cutoff[0]);
        fresh_ = false;
    }
    if (!modulated_) {
        processStatic(frames);
    } else if (inputBus->getContent() == InBuffer2_c::Content::Stereo) {
        processModulatedStereo(frames);
    } else {
        // Silent input too, so that the filter rings out.
        processModulatedMono(frames);
    }
}

void FilterSV3_c::processStatic(int frames) {
    // Static kernels take only mono input; stereo or silent input filters nothing here.
    if (inputBus->getContent() != InBuffer2_c::Content::Mono) return;
    const sv_filter::StaticKernel kernel = sv_filter::staticKernel(getType());
    float* in = nullptr;
    float* out = nullptr;
    if (kernel != nullptr && inputBus->getMonoReadPointer(&in, false, frames) &&
        outputBus->getMonoWritePointer(&out, false, frames)) {
        // The gain state is 1 for a static filter from beginNote on, so these coefficients are the
        // parameters alone.
        const sv_filter::StaticCoefficients c{cutoffRatio_, damping_, modulation_.gainState};
        kernel(in, out, frames, memories_[0], c);
    }
    outputBus->mixCentreIn();
}

void FilterSV3_c::processModulatedMono(int frames) {
    const sv_filter::MonoKernel kernel = sv_filter::monoKernel(getType());
    float* in = nullptr;
    float* out = nullptr;
    if (kernel != nullptr && inputBus->getMonoReadPointer(&in, false, frames) &&
        outputBus->getMonoWritePointer(&out, false, frames)) {
        // The kernel runs once per slice from forEachSlice, with the buffers offset to the slice
        // start; memories_[0] and modulation_ carry the filter and smoothing state from slice to
        // slice and from block to block.
        control_rate::forEachSlice(frames, [&](int start, int count) {
            kernel(in + start, out + start, count, memories_[0], modulation_);
        });
    }
    outputBus->mixCentreIn();
}

void FilterSV3_c::processModulatedStereo(int frames) {
    const sv_filter::StereoKernel kernel = sv_filter::stereoKernel(getType());
    float* inL = nullptr;
    float* inR = nullptr;
    float* outL = nullptr;
    float* outR = nullptr;
    if (kernel != nullptr && inputBus->getStereoReadPointers(&inL, &inR, frames) &&
        outputBus->getStereoWritePointers(&outL, &outR, frames)) {
        control_rate::forEachSlice(frames, [&](int start, int count) {
            // Each side keeps its own memory, while the coefficient, gain ramp and pan state are
            // shared.
            kernel(inL + start, inR + start, outL + start, outR + start, count, memories_[0],
                   memories_[1], modulation_, panState_);
        });
    }
    outputBus->mixCentresIn();
}

void FilterSV3_c::renderStereo(int frames) {
    // Pans using the gain and pan arrays, moving the gain and pan states that beginNote reset.
    panToStereo(frames, modulation_.gain, panInput_, &modulation_.gainState, &panState_);
}
