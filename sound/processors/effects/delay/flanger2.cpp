// Flanger2_c: parameters, derived values, the rings' life, the swept block
// kernel and the tail.
#include "sound/processors/effects/delay/flanger2.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/effect_tails.h"
#include "sound/processors/effects/near_silence_fill.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"
#include "sound/processors/effects/ring_sizes.h"
#include "sound/processors/effects/stereo_block.h"
#include "sound/processors/safe_limits.h"

namespace {

namespace items = note_value_items;
using F = Flanger2_c;

// Rows are in the order of Param, which the static_assert below checks by count only; the two rows
// stored as "InvertFeedback" are told apart by index alone, the first being kInvertWet and the
// second kInvertFeedback.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("OffOn", 1),
    numberRow("Wet", "%", 0, 100, 2, 0),
    onOffRow("InvertFeedback", 0),
    numberRow("Time", "msec", 1, 8500, 2, 200, 4.0f),
    numberRow("Feed", "%", 0, 999, 3, 100),
    onOffRow("InvertFeedback", 0),
    numberRow("Phase", "deg", 0, 180, 0, 5, 4.0f),
    numberRow("ModRate", "Hz", 1, 5000, 3, 400, 4.0f),
    listRow("Frequency", "Notes", items::kOff13, 26, items::kWidth, 7, items::kFromOff13),
    numberRow("Time Depth", "", 0, 999, 3, 250, 4.0f),
    numberRow("Pan Depth", "", 0, 999, 3, 0, 4.0f),
};
static_assert(std::size(kRows) == F::kParameterCount);

// The write index is rebased once it reaches 2^24.
constexpr int32_t kRebaseBit = 1 << 24;

// A triangle from -1 up to +1 and back over q = 0..1.
inline float triangle(float q) {
    // The two branches meet at q = 0.5 (both give +1), and q = 0 and q = 1 both give -1, so the
    // wave is continuous across a wrap; q = 0.25 gives 0.
    return q < 0.5f ? 4.0f * q - 1.0f : 4.0f * (1.0f - q) - 1.0f;
}

// Back into 0..1 after an advance past 1.
inline float wrapped(float q) {
    // Only values above 1 are wrapped: 1.3 becomes 0.3, while exactly 1.0 stays 1.0, which
    // triangle treats like 0.
    return q > 1.0f ? q - std::floor(q) : q;
}

// Linear interpolation between two neighbouring samples, with both indices wrapped by the mask:
// position 10.25 gives 0.75 × ring[10] + 0.25 × ring[11].
inline float readRing(const float* ring, int32_t mask, double position) {
    const auto i = static_cast<int32_t>(position);  // toward zero
    const double f = position - i;
    return static_cast<float>((1.0 - f) * ring[i & mask] + f * ring[(i + 1) & mask]);
}

struct Block {
    const float* inL;
    const float* inR;
    float* outL;
    float* outR;
    int frames;
};

// Answers the sum of the values written into the rings (see
// RingEffect_c::clearUnlessFinite).
template <class Writer>
float render(float* ringL, float* ringR, int32_t mask, const F::Shape& s, F::Sweep& sw,
             const Block& b, Writer write) {
    float* outL = b.outL;
    float* outR = b.outR;
    float written = 0.0f;
    // LFO, read targets and wet gains are updated once per 8 frames; the last chunk of a block may
    // be shorter.
    for (int n = 0; n < b.frames; n += 8) {
        // The "Phase" degrees become a fraction of an LFO period (÷ 360), so 90 degrees puts the
        // right LFO a quarter period ahead of the left.
        const float q = wrapped(sw.phase + s.phaseOffset * 0.0027777778f);
        sw.lfo = triangle(sw.phase);
        const float r = triangle(q);
        sw.phase = wrapped(sw.phase + s.phaseStep);
        // The read position trails the write index by D scaled by 1 + depth × LFO: with D = 100
        // samples and timeDepth 0.25 it sweeps between 75 and 125 samples behind.
        const double targetL = sw.w - (s.timeDepth * sw.lfo + 1.0) * s.delay;
        const double targetR = sw.w - (s.timeDepth * r + 1.0) * s.delay;
        // An eighth of the distance per sample, so each position reaches its target at the end of
        // a full 8-frame chunk and then follows the advancing write index.
        sw.leftStep = (targetL - sw.left) * 0.125;
        sw.rightStep = (targetR - sw.right) * 0.125;
        // Both sides are panned by the left LFO.
        const float wetL = (s.panDepth * sw.lfo + 1.0f) * s.wet;
        const float wetR = (1.0f - s.panDepth * sw.lfo) * s.wet;
        const int end = std::min(b.frames, n + 8);
        for (int i = n; i < end; ++i) {
            const float sL = readRing(ringL, mask, sw.left);
            const float sR = readRing(ringR, mask, sw.right);
            const float xL = b.inL[i];
            const float xR = b.inR[i];
            write(outL, xL, wetL * sL);
            write(outR, xR, wetR * sR);
            // The sample written back is clamped to ±1, which keeps the recirculating signal
            // bounded whatever the feedback gain.
            const float intoL = std::clamp(sL * s.feedback + xL, -1.0f, 1.0f);
            const float intoR = std::clamp(sR * s.feedback + xR, -1.0f, 1.0f);
            ringL[sw.w & mask] = intoL;
            ringR[sw.w & mask] = intoR;
            // A NaN or infinity in either side makes this sum non-finite, which is what the caller
            // tests.
            written += intoL + intoR;
            ++sw.w;
            sw.left += sw.leftStep;
            sw.right += sw.rightStep;
        }
    }
    return written;
}

}  // namespace

// Unlike the delays, the flanger stays active from construction.
Flanger2_c::Flanger2_c() : RingEffect_c({kMinAllocationRate, true}) {}

// Holding the audio thread off first means processAudio cannot still be reading the rings while
// the members are destroyed.
Flanger2_c::~Flanger2_c() {
    holdAudioOff();
}

void Flanger2_c::defineParameters(ParaSet_c** shared, int programs) {
    // True only when the caller passes an empty shared slot, so only the instance that creates the
    // set starts on its slot 0; a null pointer gives false.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

bool Flanger2_c::meetsReadyConditions() const {
    // Unlike the ping-pong delay, the sample rate is not checked here.
    return rings[0] != nullptr && rings[1] != nullptr && ringLength > 0;
}

// The derived values are built in a local Shape and assigned to the member in one step at the end.
void Flanger2_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr || !meetsReadyConditions()) return;
    Shape s;
    s.wet = row[kWet].getScaledValue();
    if (row[kInvertWet].isOn()) s.wet = -s.wet;
    const float feed = row[kFeed].getScaledValue();
    // Only the non-inverted feedback is scaled by 0.975: a feed of 1.0 gives +0.975, or -1.0 when
    // inverted.
    s.feedback = row[kInvertFeedback].isOn() ? -feed : feed * 0.975f;
    // D stays inside the ring whatever the rate (it is at most half a ring
    // at any rate the ring was sized for).
    s.delay = limitOrLow(sampleRate * (row[kTime].getScaledValue() * 0.001), 0.0,
                         static_cast<double>(ringLength));
    s.phaseOffset = row[kPhase].getScaledValue();
    s.timeDepth = row[kTimeDepth].getScaledValue();
    s.panDepth = row[kPanDepth].getScaledValue();
    // Any code above kOff13 selects a note value of the host tempo; at kOff13 the "ModRate" in Hz
    // is used.
    const int code = row[kRateNote].getValue();
    const float rate =
        code > items::kOff13 ? noteValueToFrequency(code) : row[kModRate].getScaledValue();
    // The step is per 8-frame chunk: 4 Hz at 48000 Hz gives 4 / 48000 × 8 ≈ 0.00067, or 1500
    // chunks per LFO cycle.
    s.phaseStep = rate * safeDivide(1.0f, sampleRate) * 8.0f;
    shape = s;
}

void Flanger2_c::clearState() {
    if (!meetsReadyConditions()) return;
    near_silence_fill::alternate(rings[0].get(), ringLength, kNearSilenceLevel);
    near_silence_fill::alternate(rings[1].get(), ringLength, -kNearSilenceLevel);
}

void Flanger2_c::resume() {
    sweep.left = 0.0;
    sweep.right = 0.0;
    // The read positions start at 0 and reach their first targets, about half a ring behind, after
    // the first 8 frames.
    sweep.w = ringLength / 2;
}

bool Flanger2_c::takeRings(float rate) {
    // Twice the longest time plus one, rounded up to a power of two so that ringLength - 1 can
    // serve as the index mask; if framesOf answered 4080, the size would be 8162 rounded up to
    // 8192.
    const int n = ring_sizes::powerOfTwoAtLeast(2 * (1 + ring_sizes::framesOf(rate, kLongestTime)));
    std::unique_ptr<float[]> fresh[2] = {takeBuffer(n), takeBuffer(n)};
    // Both buffers are taken before anything is replaced; if either fails, the old rings are freed
    // too, so the effect is left without rings rather than with rings of the wrong size.
    if (fresh[0] == nullptr || fresh[1] == nullptr) {
        freeRings();
        return false;
    }
    rings[0].swap(fresh[0]);
    rings[1].swap(fresh[1]);
    ringLength = n;
    // After the swaps these hold the previous rings, which are freed here.
    fresh[0].reset();
    fresh[1].reset();
    // clearState needs meetsReadyConditions, so it has to follow the assignment of ringLength.
    clearState();
    return true;
}

void Flanger2_c::freeRings() {
    rings[0].reset();
    rings[1].reset();
    ringLength = 0;
}

float Flanger2_c::getTailSeconds() const {
    const Parameter_c* row = currentRow;
    // This needs only a row, not the rings or the ready flag.
    if (row == nullptr) return 0.0f;
    const double seconds = row[kTime].getScaledValue() * 0.001;
    const double repeats = repeatsToFade(row[kFeed].getScaledValue(), 5.0);
    return static_cast<float>(seconds * repeats + 0.1);
}

void Flanger2_c::rebaseWriteIndex() {
    // Acts only while bit 24 is set; with N = 8192 and w = 16777300, w % N is 84, so w becomes
    // 8276 and both read positions move back by 16769024.
    if ((sweep.w & kRebaseBit) == 0 || ringLength <= 0) return;
    const int32_t rebased = ringLength + sweep.w % ringLength;
    // The shift is a whole multiple of N, so every masked index and every distance between the
    // write index and a read position stays the same.
    const double shift = sweep.w - rebased;
    sweep.w = rebased;
    sweep.left -= shift;
    sweep.right -= shift;
}

void Flanger2_c::processAudio(int frames) {
    BusyScope busy(*this);
    // When not ready, or without buses, nothing is written to the output; the rebase check below
    // still runs.
    if (isReady() && frames > 0 && inputBus != nullptr && outputBus != nullptr) {
        StereoBlock b;
        if (b.take(*inputBus, *outputBus, frames)) {
            const Block block{b.inL, b.inR, b.outL, b.outR, frames};
            const Shape s = shape;
            float written = 0.0f;
            // The writer is chosen from outputForm (insert or send) and passed in as a generic
            // lambda, so render is compiled once for each writer.
            output_writers::withDryWetWriter(outputForm(), [&](auto write) {
                written =
                    render(rings[0].get(), rings[1].get(), ringLength - 1, s, sweep, block, write);
            });
            // A non-finite sum means a ring holds NaN or infinity; see
            // RingEffect_c::clearUnlessFinite.
            clearUnlessFinite(written);
            outputBus->mixCentresIn();
        }
    }
    rebaseWriteIndex();
}
