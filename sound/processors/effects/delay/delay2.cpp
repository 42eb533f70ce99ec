// Delay2_c: parameters and the conversions of earlier programs, the derived
// values, the ring's life across activation and sample-rate changes, the
// block set-up and the tail.
#include "sound/processors/effects/delay/delay2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/delay/delay2_kernel.h"
#include "sound/processors/effects/effect_tails.h"
#include "sound/processors/effects/near_silence_fill.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"
#include "sound/processors/effects/ring_sizes.h"

namespace {

namespace items = note_value_items;

// The rows must stay in the order of the Param enum, because parameters are read by that index;
// the static_assert below checks only the count, not the order.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Time", "msec", 10, 6800, 1, 1000, 4.0f),
    numberRow("Feed", "%", 0, 99, 2, 40),
    numberRow("Fil ", "", -100, 100, 2, 0),
    numberRow("Wet", "%", 0, 100, 2, 40),
    numberRow("ModRate", "Hz", 1, 200, 2, 100, 4.0f),
    numberRow("ModDept", "", 0, 990, 3, 0, 4.0f),
    onOffRow("Sync", 0),
    listRow("Frequency", "Notes", items::kOff3, 17, items::kWidth, 13, items::kFromOff3To17),
    numberRow("Fil ", "", -100, 100, 2, 0),
    listRow("Frequency", "Notes", items::kOff13, 26, items::kWidth, items::kOff13,
            items::kFromOff13),
};
static_assert(std::size(kRows) == Delay2_c::kParameterCount);

// sin(2 pi i / 512) for i = 0..512; the extra value saves a wrap when
// interpolating at the table's end.
const std::array<float, Delay2_c::kSineSize + 1> kSine = [] {
    std::array<float, Delay2_c::kSineSize + 1> table{};
    for (int i = 0; i <= Delay2_c::kSineSize; ++i) {
        table[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / Delay2_c::kSineSize));
    }
    // Computed in double, sin(2π) comes out as a tiny nonzero value, so the last entry is copied
    // from the first to make the table wrap exactly.
    table[Delay2_c::kSineSize] = table[0];
    return table;
}();

}  // namespace

// The part starts deactivated, with a restart pending, so that the first rendered block places the
// taps directly on their targets.
Delay2_c::Delay2_c() : RingEffect_c({kMinSampleRate, true}) {
    Part_c::deactivate();
    restart();
}

// The audio thread is held off before the ring and the other members are destroyed.
Delay2_c::~Delay2_c() {
    holdAudioOff();
}

void Delay2_c::defineParameters(ParaSet_c** shared, int programs) {
    // Only when this call creates the shared set does currentRow point at slot 0; a set that is
    // already shared leaves currentRow as it was.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void Delay2_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr) return;
    // A param of -1 stands for every parameter. After this conversion, "Sync" is on and the note
    // value is at its minimum, so a program is converted only once.
    if ((param == -1 || param == kSync) && !row[kSync].isOn()) {
        // Earlier programs kept the sync switch apart; now the note value alone decides.
        row[kTimeNote].setValue(row[kTimeNote].getMin());
        row[kSync].setValue(1);
    }
    // The old value is zeroed after it is moved, so it cannot be applied twice. For example, an
    // old value of 30 becomes "Fil " -30.
    if (param == -1 || param == kOldFilter) {
        const int old = row[kOldFilter].getValue();
        if (old != 0) {
            row[kFilter].setValue(-old);
            row[kOldFilter].setValue(0);
        }
    }
}

double Delay2_c::delaySecondsOf(const Parameter_c* row) const {
    if (row == nullptr) return 0.0;
    const int code = row[kTimeNote].getValue();
    // A note code above the off value takes its time from the tempo; otherwise "Time" in
    // milliseconds is used.
    const double seconds =
        code > items::kOff3 ? noteValueToSeconds(code) : row[kTime].getScaledValue() * 0.001;
    return ring_sizes::halvedToFit(seconds, sampleRate, ringLength);
}

bool Delay2_c::meetsReadyConditions() const {
    return ring != nullptr && ringLength > 0 && paraSet != nullptr && sampleRate > kMinSampleRate;
}

void Delay2_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr || !meetsReadyConditions()) return;
    // A negative "Fil " gives a positive a and selects the low-pass. For a low-pass with a = 0.5
    // at 48000 Hz: c = 0.5·0.996 + 0.04 = 0.538, then ×44100/48000 gives about 0.494. A high-pass
    // with a = -1 gives c = 0.125 at 44100 Hz. The min caps the low-pass near a = 0, where c ≈
    // 1.036.
    const Parameter_c& filterParam = row[kFilter];
    filterOff = filterParam.getValue() == 0;
    const float a = -filterParam.getScaledValue();
    lowPass = a > 0.0f;
    double c = lowPass ? (1.0 - a) * 0.996 + 0.04 : (a * a * 0.996 + 0.004) * 0.125;
    c = c * (1.0 / sampleRate) * 44100.0;
    filterCoefficient = static_cast<float>(std::min(c, 1.0));

    delaySamples = sampleRate * delaySecondsOf(row);

    const int rateCode = row[kRateNote].getValue();
    const float rate =
        rateCode > items::kOff13 ? noteValueToFrequency(rateCode) : row[kModRate].getScaledValue();
    // The LFO advances once per 8-sample update, hence the ×8. At 1 Hz and 48000 Hz: 512/48000·8 ≈
    // 0.0853 per update, so one cycle takes 6000 updates, which is 48000 samples.
    lfoIncrement = rate * static_cast<float>(kSineSize) * (1.0f / sampleRate) * 8.0f;

    depth = row[kModDepth].getScaledValue();
    // Both taps are summed into the feedback as (a + b)·feedbackGain, so halving "Feed" keeps the
    // loop gain at "Feed".
    feedbackGain = row[kFeed].getScaledValue() * 0.5f;
    wetGain = row[kWet].getScaledValue();
}

void Delay2_c::clearState() {
    if (ring == nullptr) return;
    // With zero speeds, the taps stand still until the first update gives them their speeds.
    taps.a = taps.b = taps.speedA = taps.speedB = 0.0;
    taps.w = ringLength + ringLength / 2;
    near_silence_fill::alternate(ring.get(), ringLength, kNearSilenceLevel);
}

// Only the taps, the filter and the LFO start over here; the ring keeps its content.
void Delay2_c::resume() {
    restart();
    filter = {};
    taps.phase = 0.0f;
}

bool Delay2_c::takeRings(float rate) {
    // A power-of-two length lets the kernel wrap indices with the mask ringLength - 1. For
    // example, 0.68 s at 48000 Hz is 32640 frames, which becomes 32768.
    const int n = ring_sizes::powerOfTwoAtLeast(ring_sizes::framesOf(rate, kRingSeconds));
    std::unique_ptr<float[]> fresh = takeBuffer(n);
    // If the buffer cannot be taken, the old ring is freed as well, which leaves the effect not
    // ready.
    if (fresh == nullptr) {
        freeRings();
        return false;
    }
    ring.swap(fresh);
    ringLength = n;
    fresh.reset();  // the old ring
    clearState();
    return true;
}

void Delay2_c::freeRings() {
    ring.reset();
    ringLength = 0;
}

float Delay2_c::getTailSeconds() const {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return 0.0f;
    const double seconds = delaySecondsOf(row);
    if (seconds <= 0.0) return 0.0f;
    return static_cast<float>(seconds * repeatsToFade(row[kFeed].getScaledValue(), 4.0) + 0.1);
}

void Delay2_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    // The pending restart is consumed here; the kernel uses it to snap the taps onto their targets
    // at the first update of this block.
    const bool restarting = takeRestart();
    // The write index grows by one every sample. At 32 rings, all three positions move back by 30
    // rings, a multiple of N, so the masked indices do not change. With N = 32768, this triggers
    // at 1,048,576 and shifts by 983,040.
    if (taps.w >= 32 * ringLength) {
        const int32_t shift = 30 * ringLength;
        taps.w -= shift;
        taps.a -= shift;
        taps.b -= shift;
    }
    float* outL = nullptr;
    float* outR = nullptr;
    // Without output pointers the block ends here, before mixCentresIn.
    if (!outputBus->getStereoWritePointers(&outL, &outR, frames)) return;
    float* inL = nullptr;
    float* inR = nullptr;
    const bool stereo = inputBus->getContent() == InBuffer2_c::Content::Stereo;
    // For mono input inR stays null, and the kernel feeds the left input to both outputs.
    const bool read = stereo ? inputBus->getStereoReadPointers(&inL, &inR, frames)
                             : inputBus->getMonoReadPointer(&inL, false, frames);
    if (read) {
        using delay2_kernel::Filter;
        const delay2_kernel::Shape shape{
            ring.get(),   ringLength - 1, kSine.data(),      delaySamples, depth,
            feedbackGain, wetGain,        filterCoefficient, lfoIncrement};
        const Filter kind = filterOff ? Filter::Off : lowPass ? Filter::LowPass : Filter::HighPass;
        const delay2_kernel::Block block{inL, inR, outL, outR, frames};
        float written = 0.0f;
        // The writer for the output form is chosen once per block; the generic lambda instantiates
        // the kernel for that writer.
        output_writers::withDryWetWriter(outputForm(), [&](auto write) {
            written = delay2_kernel::renderBlock(stereo, kind, shape, taps, filter, restarting,
                                                 block, write);
        });
        // A value that is not finite in the ring or in either filter state makes this sum not
        // finite, which is the case handed to clearUnlessFinite.
        clearUnlessFinite(written + filter.s + filter.lp);
    }
    outputBus->mixCentresIn();
}

// This clears the ring and the filter; the LFO phase is kept.
void Delay2_c::clearFeedbackState() {
    clearState();
    filter = {};
    // The taps start again on their targets, not gliding there from 0.
    restart();
}
