// EQ3_c: parameters, coefficients and the choice of kernel per channel.
#include "sound/processors/effects/eq3.h"

#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/feedback_guard.h"

namespace {

// The rows follow the Param enum one by one; band 1 and band 2 each take Freq, Gain and Q in that
// order, which is why recalculate finds a band's gain at its first index + 1 and its Q at + 2.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    numberRow("Freq", "Hz", 20, 11000, 0, 440, 4.0f),
    numberRow("Gain", "dB", -180, 180, 1, 0),
    numberRow("Q", "Q", 33, 1200, 2, 100, 4.0f),
    numberRow("Freq", "Hz", 20, 11000, 0, 440, 4.0f),
    numberRow("Gain", "dB", -180, 180, 1, 0),
    numberRow("Q", "Q", 33, 1200, 2, 100, 4.0f),
    numberRow("Freq Lo", "Hz", 20, 1000, 0, 100, 4.0f),
    decibelRow("Gain Lo", -19, 18, 0, true),
    numberRow("Freq Hi", "Hz", 440, 11000, 0, 2000, 4.0f),
    // The high shelf's gain carries the low shelf's name; its index tells them apart.
    decibelRow("Gain Lo", -19, 18, 0, true),
};
// The assert checks only the count of rows against the enum, not their order.
static_assert(std::size(kRows) == EQ3_c::kParameterCount);

// Only the constructor uses this rate, because no real sample rate is known there.
constexpr double kConstructionRate = 44100.0;

}  // namespace

// At 0 dB peakOf gives a = 1, so b0 equals 1 / inverseA0, b1 equals a1 and b2 equals a2, and the
// band passes its input unchanged at any frequency. These flat coefficients stay until recalculate
// first finds that band's gain above the threshold.
EQ3_c::EQ3_c() {
    const eq3::PeakCoefficients flat = eq3::peakOf(440.0f, 0.0f, 1.0f, 1.0 / kConstructionRate);
    coefficients_.band1 = flat;
    coefficients_.band2 = flat;
}

void EQ3_c::defineParameters(ParaSet_c** shared, int programs) {
    // True only when the caller hands a holder that is still null, that is when this call creates
    // the shared set.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
    refresh();
}

void EQ3_c::clearState() {
    states_[0] = {};
    // Copies the state that was just zeroed, so both channels end up equal.
    states_[1] = states_[0];
}

void EQ3_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    // The early return leaves both the coefficients and the stored mode as they were.
    if (!isReady() || row == nullptr) return;
    const double inverseRate = 1.0 / static_cast<double>(sampleRate);
    eq3::Coefficients& c = coefficients_;
    // The mode sums the bits of the active stages; for example, low shelf plus band 2 gives 8 + 2
    // = 10.
    int mode = 0;
    c.lowG = eq3::shelfCoefficientOf(row[kFreqLo].getScaledValue());
    c.lowGain = row[kGainLo].getGain();
    // A low gain of +1 dB is about 1.122 linear, 0.122 away from 1, so bit 8 is set; at 0 dB the
    // distance is 0 and the shelf is left out.
    if (std::fabs(c.lowGain - 1.0) > kMinShelfGainChange) mode = eq3::kLowShelf;
    // Each entry holds a band's first parameter index, its mode bit and a reference into
    // coefficients_, so the loop writes straight into the coefficients.
    const struct {
        int first;
        int bit;
        eq3::PeakCoefficients& target;
    } bands[] = {{kFreq1, eq3::kBand1, c.band1}, {kFreq2, eq3::kBand2, c.band2}};
    for (const auto& band : bands) {
        const float gainDb = row[band.first + 1].getScaledValue();
        // Written as a negated comparison, so a gain that is not a number also skips the band.
        if (!(std::fabs(gainDb) > kMinBandGainDb)) continue;
        band.target = eq3::peakOf(row[band.first].getScaledValue(), gainDb,
                                  row[band.first + 2].getScaledValue(), inverseRate);
        mode += band.bit;
    }
    c.highG = eq3::shelfCoefficientOf(row[kFreqHi].getScaledValue());
    // Kept as G - 1 because highShelf adds (G - 1) times its high part to the dry input; at G = 1
    // the term vanishes.
    c.highGainLess1 = static_cast<double>(row[kGainHi].getGain()) - 1.0;
    if (std::fabs(c.highGainLess1) > kMinShelfGainChange) mode += eq3::kHighShelf;
    // The mode is stored after all coefficients have been written.
    mode_.store(mode, std::memory_order_relaxed);
}

void EQ3_c::validate() {
    VariatorInst_c::validate();
    // The base validation runs first; this only narrows its result.
    ready.store(ready.load() && sampleRate > kMinSampleRate && paraSet != nullptr);
}

void EQ3_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    // Read once per block: the insert form answers true and the plain effect false.
    const bool stores = outputForm().stores;
    const InBuffer2_c::Content content = inputBus->getContent();
    if (content == InBuffer2_c::Content::Mono) {
        float* in = nullptr;
        float* out = nullptr;
        if (!inputBus->getMonoReadPointer(&in, false, frames) ||
            !outputBus->getMonoWritePointer(&out, false, frames)) {
            return;
        }
        // A null kernel (mode 0) leaves out untouched.
        if (const eq3::Kernel k = eq3::kernel(getMode(), stores)) {
            k(in, out, frames, states_[0], coefficients_);
        }
        outputBus->mixCentreIn();
    } else if (content == InBuffer2_c::Content::Stereo) {
        float* in[2] = {};
        float* out[2] = {};
        if (!inputBus->getStereoReadPointers(&in[0], &in[1], frames) ||
            !outputBus->getStereoWritePointers(&out[0], &out[1], frames)) {
            return;
        }
        for (int channel = 0; channel < 2; ++channel) {
            if (const eq3::Kernel k = eq3::kernel(getMode(), stores)) {
                // Each channel runs through its own state, but both use the same coefficients.
                k(in[channel], out[channel], frames, states_[channel], coefficients_);
            }
        }
        outputBus->mixCentresIn();
    }
    // A value that is not finite, once in the bands' memories, would stay
    // there for good: both channels then start again from silence.
    feedback_guard::clearUnlessFinite(states_[0].sum() + states_[1].sum(),
                                      [this] { clearState(); });
}
