// Reverb2_c: parameters and the earlier wet value, derived values by group,
// the rings' life, the block set-up in chunks and the tail.
#include "sound/processors/effects/reverb/reverb2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"

namespace {

using namespace reverb_network;
namespace items = note_value_items;
using R = Reverb2_c;

// One row per Param, in enum order. "WetOld" at -1 means no earlier value; "Frequency" is the
// predelay's note list from code 9 ("off") to 26. Names stay exactly as written, trailing blank
// included.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("WetOld", "%", -1, 100, 2, -1),
    numberRow("RevTime", "s", 1, 100, 1, 20, 2.0f),
    numberRow("Damping ", "%", 0, 90, 2, 20),
    numberRow("Predelay", "ms", 0, 125, 0, 25),
    numberRow("Wet", "%", 0, 1000, 3, 80, 4.0f),
    listRow("Frequency", "Notes", items::kOff9, 26, items::kWidth, items::kOff9, items::kFromOff9),
    onOffRow("Modulation On/Off", 0),
    numberRow("Diffusors", "", 2, 6, 0, 4),
    numberRow("Mod Freq", "Hz", 3, 20, 0, 10),
};
static_assert(std::size(kRows) == R::kParameterCount);

// Comb lengths at the nominal rate; comb i and comb i + kPairs are run as a left/right pair.
constexpr int kCombNominal[kCombs] = {1116, 1211, 1277, 1379, 1422, 1514, 1557, 1641,
                                      1139, 1188, 1300, 1356, 1445, 1491, 1580, 1617};
// Each comb sweeps at the base rate times its factor: the first at 1.79 × 1.048, about 1.876.
constexpr float kSweepFactor[kCombs] = {1.048f, 1.020f, 0.996f, 0.948f, 0.916f, 0.848f,
                                        0.828f, 0.792f, 1.044f, 1.008f, 0.984f, 0.952f,
                                        0.900f, 0.856f, 0.804f, 0.796f};
constexpr float kSweepBaseRate = 1.79f;
// Allpass lengths at the nominal rate; allpass i and i + kSideAllpasses form a pair.
constexpr int kAllpassNominal[kAllpasses] = {556, 467, 341, 246, 193, 316,
                                             579, 441, 364, 225, 216, 293};

// A param of -1 stands for every parameter, so a full recalculation touches every group.
bool changes(int param, int which) {
    return param == -1 || param == which;
}

}  // namespace

// Lengths, sweep rates and steps from the tables; the rings come later, from takeRings.
Reverb2_c::Lines::Lines() {
    for (int i = 0; i < kCombs; ++i) {
        combs[i].nominal = kCombNominal[i];
        combs[i].sweepRate = kSweepBaseRate * kSweepFactor[i];
        combs[i].step = sweepStepOf(combs[i]);
    }
    for (int i = 0; i < kAllpasses; ++i) allpasses[i].nominal = kAllpassNominal[i];
}

// Until takeRings has made lines_, reads see one shared default set.
const Reverb2_c::Lines& Reverb2_c::lines() const {
    static const Lines kStart;
    return lines_ ? *lines_ : kStart;
}

// A rate change while active sizes the rings only above the allocation minimum.
Reverb2_c::Reverb2_c() : RingEffect_c({kMinAllocationRate, false}) {
    Part_c::deactivate();
    Part_c::setSampleRate(kNominalRate);
}

Reverb2_c::~Reverb2_c() {
    holdAudioOff();
}

void Reverb2_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

// Moves an earlier "WetOld" into "Wet" on the finer scale: 80 becomes 800. It is then set to -1,
// so a later change of any parameter does not apply it again.
void Reverb2_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr || !changes(param, kWetOld)) return;
    const int old = row[kWetOld].getValue();
    if (old != -1) row[kWet].setValue(old * 10);
    row[kWetOld].setValue(-1);
}

double Reverb2_c::predelaySecondsOf(const Parameter_c* row) const {
    if (row == nullptr) return 0.0;
    const int code = row[kPredelayNote].getValue();
    // A note code above "off" takes the tempo's note length; otherwise the milliseconds row, times
    // 0.001.
    double seconds =
        code > items::kOff9 ? noteValueToSeconds(code) : row[kPredelay].getScaledValue() * 0.001;
    // Bounded: a finite time is below the limit after at most ~1100 halvings.
    for (int i = 0; i < 2100 && seconds > kLongestPredelay; ++i) seconds *= 0.5;
    // The clamp also brings a negative time up to 0.
    return std::clamp(seconds, 0.0, kLongestPredelay);
}

bool Reverb2_c::meetsReadyConditions() const {
    // Rings, a row and a rate above the minimum; without them recalculate leaves every derived
    // value as it was.
    return hasRings() && currentRow != nullptr && sampleRate > kMinSampleRate;
}

void Reverb2_c::recalculate(int /*reason*/, int /*slot*/, int param) {
    const Parameter_c* row = currentRow;
    if (row == nullptr || !meetsReadyConditions()) return;
    if (changes(param, kWet)) wetGain = row[kWet].getScaledValue() * 2.0f;
    if (changes(param, kRevTime)) {
        // A loop of 29 ms decays by 60 dB in "RevTime" seconds.
        const double revTime = row[kRevTime].getScaledValue();
        // RevTime 2 gives 0.001^0.0145, about 0.905; 69 passes of 29 ms bring it to 0.001.
        const auto feedback = static_cast<float>(std::pow(0.001, (1.0 / revTime) * 0.029));
        for (Comb& c : lines_->combs) c.feedback = feedback;
    }
    if (changes(param, kDamping)) {
        for (Comb& c : lines_->combs) c.damping = row[kDamping].getScaledValue();
    }
    if (changes(param, kPredelay) || changes(param, kPredelayNote)) {
        // Rounded to the nearest frame and clamped before the cast. The audio thread takes the
        // value at its next block, so the ring's length never changes mid-block.
        const double frames = predelaySecondsOf(row) * sampleRate + 0.5;
        pendingPredelay.store(static_cast<int>(std::clamp(frames, 0.0, 1.0e9)));
    }
    // These three follow every recalculation, whichever parameter changed.
    sweeping = row[kModulation].isOn();
    diffusors = std::clamp(row[kDiffusors].getValue(), 0, kSideAllpasses);
    // Fewer gain for more diffusion: 4 diffusors give 0.03, 6 give 0.01.
    inputGain = 0.07f - 0.01f * static_cast<float>(diffusors);
    if (changes(param, kModFreq)) {
        const int v = row[kModFreq].getValue();
        for (int i = 0; i < kPairs; ++i) {
            for (Comb* c : {&lines_->combs[i], &lines_->combs[i + kPairs]}) {
                // Both combs of a pair share a depth that falls by one per pair: Mod Freq 10 gives
                // 17 for the first pair and 16 for the second.
                c->depth = v + 7 - i;
                c->step = sweepStepOf(*c);
            }
        }
    }
}

void Reverb2_c::clearState() {
    if (!hasRings()) return;
    Lines& l = *lines_;
    // Only the ring contents are cleared; the damping memories are left to clearFeedbackState.
    for (Comb& c : l.combs) std::memset(c.ring, 0, sizeof(float) * static_cast<size_t>(c.length));
    for (Allpass& a : l.allpasses) {
        std::memset(a.ring, 0, sizeof(float) * static_cast<size_t>(a.length));
    }
    // The whole capacity, not just the current predelay length, so a later, longer predelay reads
    // zeros.
    std::memset(l.predelay.ring, 0, sizeof(float) * static_cast<size_t>(l.predelay.capacity));
}

void Reverb2_c::resume() {
    clearState();
}

bool Reverb2_c::takeRings(float rate) {
    // The line settings are made once and kept across resizes; the nothrow form lets a failed
    // allocation be answered with false.
    if (!lines_) lines_.reset(new (std::nothrow) Lines);
    if (!lines_) {
        freeRings();
        return false;
    }
    Lines& l = *lines_;
    int total = 0;
    // One buffer for every ring, each with kRingSpare values beyond its length.
    for (const Comb& c : l.combs) total += scaledLength(rate, c.nominal) + kRingSpare;
    for (const Allpass& a : l.allpasses) total += scaledLength(rate, a.nominal) + kRingSpare;
    total += scaledLength(rate, kNominalPredelayCapacity) + kRingSpare;
    std::unique_ptr<float[]> fresh = takeBuffer(total);
    if (fresh == nullptr) {
        freeRings();
        return false;
    }
    float* next = fresh.get();
    const auto carve = [&](int length) {
        float* ring = next;
        next += length + kRingSpare;
        return ring;
    };
    for (Comb& c : l.combs) {
        c.sizingRate = rate;
        c.length = scaledLength(rate, c.nominal);
        // A position past the new length wraps to 0, so no ring is read or written beyond its end.
        if (c.write >= c.length) c.write = 0;
        c.ring = carve(c.length);
        c.step = sweepStepOf(c);
    }
    for (Allpass& a : l.allpasses) {
        a.sizingRate = rate;
        a.length = scaledLength(rate, a.nominal);
        if (a.index >= a.length) a.index = 0;
        a.ring = carve(a.length);
    }
    l.predelay.sizingRate = rate;
    l.predelay.capacity = scaledLength(rate, kNominalPredelayCapacity);
    if (l.predelay.index >= l.predelay.capacity) l.predelay.index = 0;
    l.predelay.ring = carve(l.predelay.capacity);
    // The new rings are in place before the old buffer is freed.
    storage.swap(fresh);
    fresh.reset();  // the old rings
    // The fresh buffer starts silent.
    clearState();
    return true;
}

void Reverb2_c::freeRings() {
    // The ring pointers are cleared with the buffer; lines_ keeps its settings for the next
    // takeRings.
    storage.reset();
    if (!lines_) return;
    Lines& l = *lines_;
    for (Comb& c : l.combs) c.ring = nullptr;
    for (Allpass& a : l.allpasses) a.ring = nullptr;
    l.predelay.ring = nullptr;
}

float Reverb2_c::getTailSeconds() const {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return 0.0f;
    // Predelay plus RevTime, times 1.4: 25 ms and 2 s give 2.835 s.
    return static_cast<float>((predelaySecondsOf(row) + row[kRevTime].getScaledValue()) * 1.4);
}

float Reverb2_c::runNetwork(const float* inL, const float* inR, int frames,
                            NetworkScratch& scratch) {
    float* const input = scratch.input;
    float* const sumL = scratch.sumL;
    float* const sumR = scratch.sumR;
    const float* in = inL;
    // Stereo input is averaged into sumL as scratch. It must be fed to the predelay before sumL is
    // cleared below, or the predelay would read zeros.
    if (inR != nullptr) {
        for (int i = 0; i < frames; ++i) sumL[i] = (inL[i] + inR[i]) * 0.5f;
        in = sumL;
    }
    float fed = 0.0f;
    // Input and output both go into one sum, so a value that is not a number anywhere shows up in
    // the block's test.
    for (int i = 0; i < frames; ++i) fed += in[i];
    runPredelay(lines_->predelay, in, input, frames, inputGain);
    std::fill_n(sumL, frames, 0.0f);
    std::fill_n(sumR, frames, 0.0f);
    // Swept or plain combs are chosen once per chunk, not per sample.
    const auto combPair = sweeping ? runSweptCombPair : runCombPair;
    for (int i = 0; i < kPairs; ++i) {
        combPair(lines_->combs[i], lines_->combs[i + kPairs], input, sumL, sumR, frames);
    }
    // Only the first diffusors pairs run; the others are skipped.
    for (int i = 0; i < diffusors; ++i) {
        runAllpassPair(lines_->allpasses[i], lines_->allpasses[i + kSideAllpasses], sumL, sumR,
                       frames);
    }
    for (int i = 0; i < frames; ++i) fed += sumL[i] + sumR[i];
    return fed;
}

void Reverb2_c::clearFeedbackState() {
    clearState();
    if (!lines_) return;
    for (Comb& c : lines_->combs) c.dampState = 0.0f;
}

void Reverb2_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    // Taken once: the -1 left behind means nothing is pending for the next block.
    const int pending = pendingPredelay.exchange(-1);
    if (pending >= 0) setPredelayLength(lines_->predelay, pending);
    float* outL = nullptr;
    float* outR = nullptr;
    // Mono only when input and output differ; a shared bus is always read as a stereo pair.
    const bool mono = inputBus != outputBus && inputBus->getContent() == InBuffer2_c::Content::Mono;
    if (!outputBus->getStereoWritePointers(&outL, &outR, frames)) return;
    float* inL = nullptr;
    float* inR = nullptr;
    const bool read = mono ? inputBus->getMonoReadPointer(&inL, false, frames)
                           : inputBus->getStereoReadPointers(&inL, &inR, frames);
    if (!read) return;
    const float wet = wetGain;
    float fed = 0.0f;
    NetworkScratch scratch;
    const float* const sumL = scratch.sumL;
    const float* const sumR = scratch.sumR;
    if (mono) {
        // The mono kernel hands dry and wet apart (the send form weighs the dry part).
        output_writers::withDryWetWriter(outputForm(), [&](auto put) {
            // The scratch holds kChunk values, so the block runs in chunks; the last one is
            // shorter: frames - start.
            for (int start = 0; start < frames; start += kChunk) {
                const int n = std::min(kChunk, frames - start);
                fed += runNetwork(inL + start, nullptr, n, scratch);
                for (int i = 0; i < n; ++i) {
                    // The same dry sample goes to both sides; only the wet parts differ.
                    put(outL, inL[start + i], sumL[i] * wet);
                    put(outR, inL[start + i], sumR[i] * wet);
                }
            }
        });
    } else {
        // The stereo kernel hands dry + wet on as one value.
        output_writers::withSampleWriter(outputForm(), [&](auto put) {
            for (int start = 0; start < frames; start += kChunk) {
                const int n = std::min(kChunk, frames - start);
                fed += runNetwork(inL + start, inR + start, n, scratch);
                for (int i = 0; i < n; ++i) {
                    put(outL, inL[start + i] + sumL[i] * wet);
                    put(outR, inR[start + i] + sumR[i] * wet);
                }
            }
        });
    }
    // One test for the whole block, on the sum gathered from every chunk.
    clearUnlessFinite(fed);
    outputBus->mixCentresIn();
}
