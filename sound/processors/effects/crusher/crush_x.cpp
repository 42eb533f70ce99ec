// CrushX_c: parameters, derived values, note starts and the block set-up that
// runs the channel kernel in slices of its work buffer.
#include "sound/processors/effects/crusher/crush_x.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
#include "sound/processors/effects/feedback_guard.h"
#include "sound/processors/safe_limits.h"

namespace {

using namespace crush_kernel;

// recalculate reads these rows through the class's parameter indices, so their order here has to
// follow those indices.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("On/Off", 1),
    numberRow("Resolution", "bit", 100, 1601, 2, 400, 2.0f, true),
    onOffRow("Dither On/Off", 0),
    numberRow("Divider", "Samples", 1, 32, 0, 1, 2.0f),
    listRow("Divider Mode", "", kAverage, kSlide, 3, kSlide, "AVGSTPSLD"),
    listRow("Filter Type ", "", kLowPass, kBandReject, 4, kLowPass, "LP12HP12BP12BR12"),
    numberRow("Cutoff", "", 40, 20000, 0, 20000, 4.0f),
    numberRow("Resonance", "", 0, 100, 0, 0),
    onOffRow("FilterPostDiv On/Off", 0),
    onOffRow("Auto Volume compensation", 1),
    numberRow("Wet", "%", 0, 100, 2, 100),
};
// A row added or removed without changing kParameterCount stops the build.
static_assert(std::size(kRows) == CrushX_c::kParameterCount);

// Above this cutoff, without resonance, a low-pass filter changes nothing.
constexpr float kOpenCutoff = 19999.0f;
// The grid of the largest resolution (16.01 bits) has about 66000 levels.
constexpr float kMaxLevels = 131072.0f;

}  // namespace

void CrushX_c::setSampleRate(float rate) {
    if (!(rate > 0.0f)) return;
    // 44100 gives 1 and 88200 gives 0.5; rates below 44100 stay at 1, and rates above 441000 stay
    // at 0.1.
    settings.rateScale = std::clamp(44100.0f / rate, 0.1f, 1.0f);
    // The peak halves over 25 ms of samples: at 44100 that is 1102.5 samples, a factor of about
    // 0.99937 per sample.
    settings.peakDecay = static_cast<float>(std::pow(0.5, 1.0 / (0.025 * rate)));
    Part_c::setSampleRate(rate);
}

void CrushX_c::defineParameters(ParaSet_c** shared, int programs) {
    // Measured before obtainParaSet, which may fill *shared; only then is currentRow pointed at
    // the set's first slot.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void CrushX_c::recalculate(int /*reason*/, int /*slot*/, int param) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    Settings& s = settings;
    // param -1 recomputes everything; the grid is recomputed only when the resolution or
    // everything changes, the rest on every call.
    if (param == -1 || param == kResolution) {
        // A scaled resolution of 8 gives 256 levels, halfRange 127.5 and step 0.999/127.5, about
        // 0.00784.
        const float levels = static_cast<float>(std::exp2(row[kResolution].getScaledValue()));
        const auto whole = static_cast<int>(limitOrLow(levels + 0.5f, 1.0f, kMaxLevels));
        s.halfRange = static_cast<float>(whole - 1) * 0.5f;
        s.step = 0.999f / s.halfRange;
    }
    const float cutoff = row[kCutoff].getScaledValue();
    // 0.000022675737 is 1/44100, so with rateScale f is cutoff over rate for rates from 44100 to
    // 441000: cutoff 1000 at 48000 gives f about 0.0208 and f2 about 0.0412.
    const float f = s.rateScale * cutoff * 0.000022675737f;
    s.f2 = (2.0 - f) * f;
    s.resonance = row[kResonance].getScaledValue() * 0.01;
    s.filterType = row[kFilterType].getValue();
    // The filter pass is left out only for a low-pass at kOpenCutoff or above with zero resonance.
    s.filterActive =
        !(cutoff >= kOpenCutoff && row[kResonance].getValue() == 0 && s.filterType == kLowPass);
    s.dither = row[kDither].isOn();
    s.filterPostDivider = row[kFilterPostDivider].isOn();
    s.autoVolume = row[kAutoVolume].isOn();
    s.divider = std::max(row[kDivider].getValue(), 1);
    s.inverseDivider = std::clamp(1.0f / static_cast<float>(s.divider), 0.0f, 1.0f);
    s.dividerComplement = 1.0f - s.inverseDivider;
    s.dividerMode = row[kDividerMode].getValue();
    s.wet = row[kWet].getScaledValue();
}

void CrushX_c::beginNote(int slot, Note_c n, bool keepState) {
    Part_c::beginNote(slot, n, keepState);
    // Without a parameter row, or when the note keeps its state, the channel state runs on.
    if (currentRow == nullptr || keepState) return;
    restartChannels();
}

void CrushX_c::restartChannels() {
    for (ChannelState& c : channels) {
        c = ChannelState{};
        // countdown starts at the divider, so after a restart the step mode's first sample is
        // taken at index divider - 1.
        c.countdown = settings.divider;
    }
}

void CrushX_c::clearUnlessFinite() {
    // One sum covers the peak and every channel field: a NaN or infinity anywhere makes it
    // non-finite.
    const double sum = shared.peak + channels[0].sum() + channels[1].sum();
    feedback_guard::clearUnlessFinite(sum, [this] {
        shared.peak = SharedState{}.peak;
        restartChannels();
    });
}

void CrushX_c::validate() {
    ready.store(sampleRate > kMinSampleRate);
}

void CrushX_c::processChannel(const float* in, float* out, int frames, ChannelState& state) {
    const Settings& s = settings;
    const float* fill = NearSilenceBlock::shared().data();
    // On the stack: hundreds of crushers sit in the slots, few of them run.
    alignas(64) float work[kWorkFrames];
    // The block runs in slices of kWorkFrames: 600 frames run as 256, 256 and 88.
    for (int start = 0; start < frames; start += kWorkFrames) {
        const int n = std::min(kWorkFrames, frames - start);
        std::memcpy(work, fill, sizeof(float) * static_cast<size_t>(n));
        quantise(in + start, work, n, s, state, shared);
        // The filter runs before the divider, or after it when filterPostDivider is set, never
        // both.
        if (s.filterActive && !s.filterPostDivider) filter(work, n, s, state);
        if (s.divider > 1) divide(work, n, s, state);
        if (s.filterActive && s.filterPostDivider) filter(work, n, s, state);
        mixOut(in + start, work, out + start, n, s.wet, shared);
    }
}

void CrushX_c::processAudio(int frames) {
    // Busy is raised before isReady reads the ready flag, the order holdAudioOff depends on.
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr ||
        !inputBus->carriesSignal()) {
        return;
    }
    const InBuffer2_c::Content content = inputBus->getContent();
    // Mono uses the left channel's state; other content writes nothing but still reaches the
    // finite check.
    if (content == InBuffer2_c::Content::Mono) {
        float* in = nullptr;
        float* out = nullptr;
        if (!inputBus->getMonoReadPointer(&in, false, frames) ||
            !outputBus->getMonoWritePointer(&out, false, frames)) {
            return;
        }
        processChannel(in, out, frames, channels[0]);
        outputBus->mixCentreIn();
    } else if (content == InBuffer2_c::Content::Stereo) {
        float* in[2] = {};
        float* out[2] = {};
        if (!inputBus->getStereoReadPointers(&in[0], &in[1], frames) ||
            !outputBus->getStereoWritePointers(&out[0], &out[1], frames)) {
            return;
        }
        processChannel(in[0], out[0], frames, channels[0]);
        processChannel(in[1], out[1], frames, channels[1]);
        outputBus->mixCentresIn();
    }
    clearUnlessFinite();
}
