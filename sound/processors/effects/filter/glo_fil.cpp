// GloFil_c: parameters and their hand-over to the LFO, derived values, the
// swept cutoff and the filter kernels.
#include "sound/processors/effects/filter/glo_fil.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"
#include "sound/processors/effects/stereo_block.h"
#include "sound/processors/exp2_cubic.h"

namespace {

namespace items = note_value_items;
using F = GloFil_c;

// The rows follow the Param enum in order, and the static_assert checks their count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Filter Wet", "%", 0, 100, 2, 100),
    listRow("Type ", "", F::kLowPass, F::kBandReject, 4, F::kLowPass, "LP12HP12BP12BR12"),
    numberRow("Filter Sat", "%", 0, 100, 2, 20),
    numberRow("Cutoff", "Hz", 40, 20000, 0, 10000, 4.0f),
    numberRow("Resonance", "%", 0, 100, 2, 0),
    numberRow("Filter Mod Speed", "Hz", 4, 400, 2, 100, 2.0f),
    numberRow("Filter Mod Depth", "%", 0, 100, 2, 50),
    decibelRow("Level (D+W)", -18, 0, 0, true),
    listRow("Frequency", "Notes", items::kOff13, 26, items::kWidth, items::kOff13,
            items::kFromOff13),
};
static_assert(std::size(kRows) == F::kParameterCount);

// The frequency coefficient stays where the filter is stable.
constexpr double kMinFrequency = 0.001;
// Together with kMinFrequency this bounds the frequency that controlStep leaves for the kernels.
constexpr double kMaxFrequency = 1.0;

// One sample of one channel; answers the output of the type.
template <int Type>
inline double filterSample(F::Channel& c, double x, const F::Shape& s, double f) {
    // The band memory passes through softLimitBand before it feeds back into this sample.
    const double b = softLimitBand(c.band);
    // A blend of a soft-clipped input and the plain input weighted by 1 - saturation. For example,
    // with saturation 0.36 and x = 0.5: 0.5 / 1.141 * 0.36 * 0.35 ≈ 0.055, plus 0.64 * 0.5 = 0.32,
    // giving about 0.375.
    const double xs =
        x / (std::fabs(x) + 1.001 - s.saturation) * s.saturation * 0.35 + (1.0 - s.saturation) * x;
    // At resonance 1 the band no longer damps the high part.
    c.high = xs - c.low - (1.0 - s.resonance) * b;
    c.band = f * c.high + b;
    c.low = f * c.band + c.low;
    if constexpr (Type == F::kLowPass) return c.low;
    if constexpr (Type == F::kHighPass) return c.high;
    if constexpr (Type == F::kBandPass) return c.band;
    // Band reject is the only type that falls through to here, and it answers low plus high.
    return c.low + c.high;
}

}  // namespace

GloFil_c::GloFil_c() {
    // controlStep reads the LFO's ticks, value and increment through these cells.
    lfo.bindOutputs(lfoCells);
}

void GloFil_c::setSampleRate(float rate) {
    lfo.setSampleRate(rate);
    Part_c::setSampleRate(rate);
}

void GloFil_c::setTempo(float bpm) {
    lfo.setTempo(bpm);
    Part_c::setTempo(bpm);
}

void GloFil_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
    // The LFO keeps its own parameters in lfoSet, unless they are registered elsewhere.
    if (!lfoRegisteredElsewhere) lfo.defineParameters(&lfoSet, programs);
}

void GloFil_c::resume() {
    lfo.setText(0, LFOSimp_c::kWaveform, "Triang");
    // Every resume sets the LFO waveform again and starts it with a fresh note in the program
    // slot.
    lfo.noteOn(programSlot, Note_c(60, 100), false, false);
}

void GloFil_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    const Parameter_c* row = getProgramParameters(slot);
    // Only a change to every parameter (-1), to the speed or to the note value reaches the LFO;
    // raw values are passed on, not scaled ones.
    if (row == nullptr || (param != -1 && param != kModSpeed && param != kRateNote)) return;
    // "Filter Mod Speed" is stored in hundredths of a Hz, as the LFO's rate is.
    lfo.setValue(slot, LFOSimp_c::kFrequency, row[kModSpeed].getValue());
    lfo.setValue(slot, LFOSimp_c::kNoteValue, row[kRateNote].getValue());
}

void GloFil_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (!isReady() || row == nullptr) return;
    Shape s;
    const float open = 1.0f - row[kSaturation].getScaledValue();
    // For example, 20% saturation gives open 0.8 and 1 - 0.64 = 0.36. The clamp keeps 0% at 1e-6
    // and holds 100% below 1, so the divisor |x| + 1.001 - saturation stays above 0.
    s.saturation = std::clamp(1.0f - open * open, 0.000001f, 0.999999f);
    s.cutoff = row[kCutoff].getScaledValue();
    s.depth = row[kModDepth].getScaledValue();
    s.resonance = feedbackOf(row);
    // The level's own linear gain (0 at "-oo").
    const float level = row[kLevel].getGain();
    const float wet = row[kWet].getScaledValue();
    // For example, wet 0.7 at level 0.5 gives wet 0.35 and dry 0.15.
    s.wet = wet * level;
    s.dry = (1.0f - wet) * level;
    s.type = row[kType].getValue();
    // The shape is assigned as a whole, and processAudio copies it once per block.
    shape = s;
}

void GloFil_c::clearState() {
    resetFilter();
}

void GloFil_c::controlStep(int remaining) {
    ModulatorCells& c = lfoCells;
    // Each call advances the LFO by one 8-sample step.
    c.ticks -= 1;
    c.value += c.increment;
    if (remaining < 8) {
        // A short last step of a block counts; past a whole step it is taken back.
        correction += 8 - remaining;
        if (correction > 8) {
            c.ticks += 1;
            c.value -= c.increment;
            correction -= 8;
        }
    }
    // Once the ticks run out, the LFO moves on to its next segment and renews the cells.
    if (c.ticks < 1) lfo.nextSegment();
    const float m = shape.depth * c.value * 3.0f;
    // The modulated cutoff is clamped into 0.001..1, the range the filter kernels accept.
    frequency =
        std::clamp(exp2Cubic(m) * shape.cutoff * twoSamplePeriods, kMinFrequency, kMaxFrequency);
}

void GloFil_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    StereoBlock b;
    if (!b.take(*inputBus, *outputBus, frames)) return;
    float* outL = b.outL;
    float* outR = b.outR;
    const float* inL = b.inL;
    const float* inR = b.inR;
    const Shape s = shape;
    const auto run = [&]<int Type>(auto put) {
        // The frequency changes only every 8 samples. For example, 20 frames take steps with 20,
        // 12 and 4 samples remaining, and the last of these adds 4 to the correction.
        for (int n = 0; n < frames; n += 8) {
            controlStep(frames - n);
            const double f = frequency;
            const int end = std::min(frames, n + 8);
            for (int i = n; i < end; ++i) {
                const float xL = inL[i];
                const float xR = inR[i];
                const double yL = filterSample<Type>(channels[0], xL, s, f);
                const double yR = filterSample<Type>(channels[1], xR, s, f);
                // The dry part comes from the raw input, not the saturated one.
                put(outL, static_cast<float>(s.wet * yL + s.dry * xL));
                put(outR, static_cast<float>(s.wet * yR + s.dry * xR));
            }
        }
    };
    // The writer is chosen once per block from outputForm, and the switch fixes the filter type as
    // a template argument, so the sample loop has no branch on either.
    output_writers::withSampleWriter(outputForm(), [&](auto put) {
        switch (s.type) {
            case kLowPass:
                return run.template operator()<kLowPass>(put);
            case kHighPass:
                return run.template operator()<kHighPass>(put);
            case kBandPass:
                return run.template operator()<kBandPass>(put);
            case kBandReject:
                return run.template operator()<kBandReject>(put);
            default:
                return;  // another type processes nothing
        }
    });
    // Runs after both channels have finished the whole block.
    clearChannelsUnlessFinite();
    outputBus->mixCentresIn();
}
