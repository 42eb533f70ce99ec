// Delay2_c: parameters and the conversions of earlier programs, the derived
// values, the ring's life across activation and sample-rate changes, the
// block set-up and the tail.
#include "sound/processors/effects/delay/delay2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_rows.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/audio_hand_off.h"
#include "sound/processors/effects/delay/delay2_kernel.h"
#include "sound/processors/effects/near_silence_fill.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"
#include "sound/processors/effects/ring_sizes.h"

namespace {

using namespace parameter_rows;
namespace items = note_value_items;

constexpr ParameterRow kRows[] = {
    numeric("Version", "", 0.0f, 200, 9900, 2, 200),
    onOff("OffOn", 1),
    numeric("Time", "msec", 4.0f, 10, 6800, 1, 1000),
    numeric("Feed", "%", 0.0f, 0, 99, 2, 40),
    numeric("Fil ", "", 0.0f, -100, 100, 2, 0),
    numeric("Wet", "%", 0.0f, 0, 100, 2, 40),
    numeric("ModRate", "Hz", 4.0f, 1, 200, 2, 100),
    numeric("ModDept", "", 4.0f, 0, 990, 3, 0),
    onOff("Sync", 0),
    list("Frequency", "Notes", items::kOff3, 17, items::kWidth, 13, items::kFromOff3To17),
    numeric("Fil ", "", 0.0f, -100, 100, 2, 0),
    list("Frequency", "Notes", items::kOff13, 26, items::kWidth, items::kOff13, items::kFromOff13),
};
static_assert(std::size(kRows) == Delay2_c::kParameterCount);

// sin(2 pi i / 512) for i = 0..512; the extra value saves a wrap when
// interpolating at the table's end.
const std::array<float, Delay2_c::kSineSize + 1> kSine = [] {
    std::array<float, Delay2_c::kSineSize + 1> table{};
    for (int i = 0; i <= Delay2_c::kSineSize; ++i) {
        table[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / Delay2_c::kSineSize));
    }
    table[Delay2_c::kSineSize] = table[0];
    return table;
}();

// The repeats that bring a feedback down by 80 dB.
double repeatsToSilence(float feed) {
    return safeDivide(-4.0, std::log10(static_cast<double>(feed) + 0.0001));
}

}  // namespace

Delay2_c::Delay2_c() {
    Part_c::deactivate();
    restart();
}

Delay2_c::~Delay2_c() {
    audio_hand_off::holdAudioOff(ready, *this);
    freeRing();
}

std::unique_ptr<float[]> Delay2_c::takeBuffer(int n) {
    return Part_c::allocateBuffer(n);
}

void Delay2_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterTable(obtainParaSet(shared, programs, kParameterCount), kRows);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void Delay2_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr) return;
    if ((param == -1 || param == kSync) && !row[kSync].isOn()) {
        // Earlier programs kept the sync switch apart; now the note value alone decides.
        row[kTimeNote].setValue(row[kTimeNote].getMin());
        row[kSync].setValue(1);
    }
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
    const double seconds = code > items::kOff3 ? noteValueToSeconds(code)
                                               : row[kTime].getScaledValue() * 0.001;
    return ring_sizes::halvedToFit(seconds, sampleRate, ringLength);
}

bool Delay2_c::meetsReadyConditions() const {
    return ring != nullptr && ringLength > 0 && paraSet != nullptr && sampleRate > kMinSampleRate;
}

void Delay2_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr || !meetsReadyConditions()) return;
    const Parameter_c& filterParam = row[kFilter];
    filterOff = filterParam.getValue() == 0;
    const float a = -filterParam.getScaledValue();
    lowPass = a > 0.0f;
    double c = lowPass ? (1.0 - a) * 0.996 + 0.04 : (a * a * 0.996 + 0.004) * 0.125;
    c = c * (1.0 / sampleRate) * 44100.0;
    filterCoefficient = static_cast<float>(std::min(c, 1.0));

    delaySamples = sampleRate * delaySecondsOf(row);

    const int rateCode = row[kRateNote].getValue();
    const float rate = rateCode > items::kOff13 ? noteValueToFrequency(rateCode)
                                                : row[kModRate].getScaledValue();
    lfoIncrement = rate * static_cast<float>(kSineSize) * (1.0f / sampleRate) * 8.0f;

    depth = row[kModDepth].getScaledValue();
    feedbackGain = row[kFeed].getScaledValue() * 0.5f;
    wetGain = row[kWet].getScaledValue();
}

void Delay2_c::clearState() {
    if (ring == nullptr) return;
    taps.a = taps.b = taps.speedA = taps.speedB = 0.0;
    taps.w = ringLength + ringLength / 2;
    near_silence_fill::alternate(ring.get(), ringLength, kNearSilenceLevel);
}

void Delay2_c::resume() {
    restart();
    filter = {};
    taps.phase = 0.0f;
}

bool Delay2_c::replaceRing(float rate) {
    audio_hand_off::holdAudioOff(ready, *this);
    const int n = ring_sizes::powerOfTwoAtLeast(ring_sizes::framesOf(rate, kRingSeconds));
    std::unique_ptr<float[]> fresh = takeBuffer(n);
    if (fresh == nullptr) {
        freeRing();
        return false;
    }
    ring.swap(fresh);
    ringLength = n;
    fresh.reset();  // the old ring
    clearState();
    return true;
}

void Delay2_c::freeRing() {
    ring.reset();
    ringLength = 0;
}

void Delay2_c::activate() {
    Part_c::activate();
    if (sampleRate > kMinSampleRate && replaceRing(sampleRate)) refresh();
}

bool Delay2_c::deactivate() {
    ready.store(false);
    const bool idle = Part_c::deactivate();
    ready.store(false);
    if (idle) freeRing();
    return idle;
}

void Delay2_c::setSampleRate(float rate) {
    if (isActive()) replaceRing(rate);
    Part_c::setSampleRate(rate);
}

void Delay2_c::validate() {
    ready.store(meetsReadyConditions());
}

void Delay2_c::refresh() {
    audio_hand_off::holdAudioOff(ready, *this);
    if (!meetsReadyConditions()) return;
    recalculate(kTimingChanged, -1, -1);
    ready.store(true);
}

float Delay2_c::getTailSeconds() const {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return 0.0f;
    const double seconds = delaySecondsOf(row);
    if (seconds <= 0.0) return 0.0f;
    return static_cast<float>(seconds * repeatsToSilence(row[kFeed].getScaledValue()) + 0.1);
}

void Delay2_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    const bool restarting = takeRestart();
    if (taps.w >= 32 * ringLength) {
        const int32_t shift = 30 * ringLength;
        taps.w -= shift;
        taps.a -= shift;
        taps.b -= shift;
    }
    float* outL = nullptr;
    float* outR = nullptr;
    if (!outputBus->getStereoWritePointers(&outL, &outR, frames)) return;
    float* inL = nullptr;
    float* inR = nullptr;
    const bool stereo = inputBus->getContent() == InBuffer2_c::Content::Stereo;
    const bool read = stereo ? inputBus->getStereoReadPointers(&inL, &inR, frames)
                             : inputBus->getMonoReadPointer(&inL, false, frames);
    if (read) {
        using delay2_kernel::Filter;
        const delay2_kernel::Shape shape{ring.get(), ringLength - 1, kSine.data(), delaySamples,
                                         depth,      feedbackGain,   wetGain,      filterCoefficient,
                                         lfoIncrement};
        const Filter kind = filterOff ? Filter::Off : lowPass ? Filter::LowPass : Filter::HighPass;
        const delay2_kernel::Block block{inL, inR, outL, outR, frames};
        output_writers::withDryWetWriter(outputForm(), [&](auto write) {
            delay2_kernel::renderBlock(stereo, kind, shape, taps, filter, restarting, block, write);
        });
    }
    outputBus->mixCentresIn();
}
