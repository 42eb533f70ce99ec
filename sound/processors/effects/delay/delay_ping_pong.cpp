// DelayPingPong_c: parameters, tap lengths and gains, the lines' life across
// activation and sample-rate changes, the block kernel and the tail.
#include "sound/processors/effects/delay/delay_ping_pong.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

namespace {

namespace items = note_value_items;
using P = DelayPingPong_c;

// The rows must stay in the order of the Param enum, because parameters are read by that index;
// the static_assert below checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    numberRow("Time Center", "msec", 1, 1300, 0, 125, 4.0f),
    listRow("Sync Center", "Notes", items::kOff3, 22, items::kWidth, 13, items::kFromOff3To22),
    numberRow("Time Left", "msec", 1, 1300, 0, 125, 4.0f),
    listRow("Sync Left", "Notes", items::kOff3, 22, items::kWidth, 7, items::kFromOff3To22),
    numberRow("Pan Left", "", -100, 100, 2, -100),
    numberRow("Time Right", "msec", 1, 1300, 0, 125, 4.0f),
    listRow("Sync Right", "Notes", items::kOff3, 22, items::kWidth, 10, items::kFromOff3To22),
    numberRow("Pan Right", "", -100, 100, 2, 100),
    numberRow("Feedback L+R", "%", 0, 99, 2, 40),
    numberRow("Balance Pre/LR", "%", 0, 100, 2, 50),
    numberRow("Wet", "%", 0, 100, 2, 15),
};
static_assert(std::size(kRows) == P::kParameterCount);

// The time and sync parameters of each tap.
constexpr int kTimeParam[P::kTapCount] = {P::kTimeCenter, P::kTimeLeft, P::kTimeRight};
// These are indexed by tap, so kCenter, kLeft and kRight must match the order of the entries in
// both tables.
constexpr int kSyncParam[P::kTapCount] = {P::kSyncCenter, P::kSyncLeft, P::kSyncRight};

// The value due out of a line at index, replaced by `in`.
inline float exchange(float* line, int index, float in) {
    // The cell read here was written length + 1 samples earlier, so the delay is one sample longer
    // than the stored tap length.
    const float out = line[index];
    line[index] = in;
    return out;
}
// A line of `length` is a ring of length + 1 cells.
inline void advance(int& index, int length) {
    // The index runs from 0 to length inclusive. For example, with length 3 it goes 0, 1, 2, 3, 0,
    // which is 4 cells.
    if (++index > length) index = 0;
}

struct Lines {
    float* centerL;
    float* centerR;
    float* left;
    float* right;
};

// Answers the sum of what went into the lines (see
// RingEffect_c::clearUnlessFinite).
template <class Writer>
float render(const Lines& lines, int (&index)[P::kTapCount], const int (&length)[P::kTapCount],
             const P::Gains& g, const float* inL, const float* inR, float* outL, float* outR,
             int frames, Writer write) {
    // The indices are kept in locals for the loop and written back at the end, so the next block
    // continues from where this one stopped.
    int c = index[P::kCenter];
    int l = index[P::kLeft];
    int r = index[P::kRight];
    float fed = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float xL = inL[i];
        const float xR = inR[i];
        const float a = exchange(lines.centerL, c, xL);
        const float b = exchange(lines.centerR, c, xR);
        const float dR = lines.right[r];
        const float dL = lines.left[l];
        // The left line receives a mono mix of the centre lines plus the right line's output
        // scaled by feedback. The right line receives the left line's output unscaled, so the
        // signal alternates sides and loses gain once per round trip.
        const float into = (a + b) * 0.5f + dR * g.feedback;
        lines.left[l] = into;
        lines.right[r] = dL;
        // The dry input is counted in the sum too, so an input that is not finite is also
        // detected.
        fed += xL + xR + into;
        write(outL, xL, (dR * g.rightToLeft + dL * g.leftToLeft + a * g.center) * g.wet);
        write(outR, xR, (dR * g.rightToRight + dL * g.leftToRight + b * g.center) * g.wet);
        advance(c, length[P::kCenter]);
        advance(l, length[P::kLeft]);
        advance(r, length[P::kRight]);
    }
    index[P::kCenter] = c;
    index[P::kLeft] = l;
    index[P::kRight] = r;
    return fed;
}

}  // namespace

// The part starts deactivated; its lines are taken later, by takeRings.
DelayPingPong_c::DelayPingPong_c() : RingEffect_c({kMinAllocationRate, true}) {
    Part_c::deactivate();
}

DelayPingPong_c::~DelayPingPong_c() {
    holdAudioOff();
}

void DelayPingPong_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
    refresh();
}

double DelayPingPong_c::tapSecondsOf(const Parameter_c* row, int tap) const {
    // Without lines longer than kLineMargin there is no time, and the tail and the tap lengths
    // come out as 0.
    if (row == nullptr || lineLength <= kLineMargin) return 0.0;
    const int code = row[kSyncParam[tap]].getValue();
    const double seconds = code > items::kOff3 ? noteValueToSeconds(code)
                                               : row[kTimeParam[tap]].getScaledValue() * 0.001;
    return ring_sizes::halvedToFit(seconds, sampleRate, lineLength - kLineMargin);
}

bool DelayPingPong_c::meetsReadyConditions() const {
    return lines[3] != nullptr && lineLength > 0 && paraSet != nullptr &&
           sampleRate > kMinSampleRate;
}

void DelayPingPong_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    Parameter_c* row = currentRow;
    if (row == nullptr || !meetsReadyConditions()) return;
    // With linked panning, "Pan Left" is overwritten in the row as the mirror of "Pan Right"; for
    // example, a right pan of 60 sets the left pan to -60.
    if (linkedPanning) row[kPanLeft].setValue(-row[kPanRight].getValue());
    for (int tap = 0; tap < kTapCount; ++tap) {
        // The +0.5 rounds to the nearest frame: 125 ms at 48000 Hz gives 6000.5, which becomes
        // 6000. The stores are atomic because processAudio loads them on the audio thread.
        const double frames = sampleRate * tapSecondsOf(row, tap) + 0.5;
        const double limited = std::clamp(frames, 1.0, static_cast<double>(lineLength - 1));
        tapLengths[tap].store(static_cast<int>(limited), std::memory_order_relaxed);
    }
    const float balance = row[kBalance].getScaledValue();
    // If a scaled pan is -1, u is 0 and the left line goes entirely to the left output. With a
    // balance of 0.5 and pans of -1 and 1, the centre gain is 0.5, leftToLeft and rightToRight are
    // 0.5, and the cross gains are 0.
    const float u = (row[kPanLeft].getScaledValue() + 1.0f) * 0.5f;
    const float v = (row[kPanRight].getScaledValue() + 1.0f) * 0.5f;
    gains.center = 1.0f - balance;
    gains.leftToLeft = (1.0f - u) * balance;
    gains.leftToRight = u * balance;
    gains.rightToRight = v * balance;
    gains.rightToLeft = (1.0f - v) * balance;
    gains.wet = row[kWet].getScaledValue();
    gains.feedback = row[kFeedback].getScaledValue();
}

void DelayPingPong_c::clearState() {
    // takeRings and freeRings set or clear all four lines together, so checking the last one is
    // enough.
    if (lines[3] == nullptr) return;
    for (auto& line : lines)
        near_silence_fill::alternate(line.get(), lineLength, kNearSilenceLevel);
}

void DelayPingPong_c::resume() {
    refresh();
}

bool DelayPingPong_c::takeRings(float rate) {
    const int n = ring_sizes::framesOf(rate, kLineSeconds);
    std::unique_ptr<float[]> fresh[4];
    for (auto& line : fresh) {
        line = takeBuffer(n);
        if (line == nullptr) {
            freeRings();
            return false;
        }
    }
    // The lines are swapped only after all four have been taken, so a failed allocation never
    // leaves a mix of old and new lines.
    for (int i = 0; i < 4; ++i) lines[i].swap(fresh[i]);
    lineLength = n;
    for (auto& old : fresh) old.reset();
    clearState();
    for (int tap = 0; tap < kTapCount; ++tap) {
        indices[tap] = 0;
        // The tap lengths stay 0 until the next recalculation sets them for the new line length.
        tapLengths[tap].store(0, std::memory_order_relaxed);
    }
    return true;
}

void DelayPingPong_c::freeRings() {
    for (auto& line : lines) line.reset();
    lineLength = 0;
    for (int tap = 0; tap < kTapCount; ++tap) {
        indices[tap] = 0;
        tapLengths[tap].store(0, std::memory_order_relaxed);
    }
}

float DelayPingPong_c::getTailSeconds() const {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return 0.0f;
    const double repeats = repeatsToFade(row[kFeedback].getScaledValue(), 4.0);
    const double sides = tapSecondsOf(row, kLeft) + tapSecondsOf(row, kRight);
    // A feedback round trip passes through both the left and the right line, so their sum is
    // multiplied by the repeats; the centre line adds its time once.
    return static_cast<float>(sides * repeats + tapSecondsOf(row, kCenter) + 0.2);
}

void DelayPingPong_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    StereoBlock b;
    if (!b.take(*inputBus, *outputBus, frames)) return;
    float* outL = b.outL;
    float* outR = b.outR;
    const float* inL = b.inL;
    const float* inR = b.inR;
    int length[kTapCount];
    for (int tap = 0; tap < kTapCount; ++tap) {
        length[tap] =
            std::clamp(tapLengths[tap].load(std::memory_order_relaxed), 0, lineLength - 1);
    }
    const Lines view{lines[0].get(), lines[1].get(), lines[2].get(), lines[3].get()};
    // The gains are copied once, so a recalculation on another thread cannot change them partway
    // through the block.
    const Gains g = gains;
    float fed = 0.0f;
    output_writers::withDryWetWriter(outputForm(), [&](auto write) {
        fed = render(view, indices, length, g, inL, inR, outL, outR, frames, write);
    });
    clearUnlessFinite(fed);
    outputBus->mixCentresIn();
}
